/*
 * Plays WAV data from memory through one sink, created by the first play that needs it and then
 * reused, with each new sound replacing the one before.
 */
#include "app/platform/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace quillbrook {
namespace qt_audio_output_detail {

constexpr int kSampleRate = 44100;
constexpr qsizetype kWavHeaderBytes = 44;
// A quarter second of silence after each sound keeps the sink running until the sound has ended.
constexpr qsizetype kPaddingBytes = kSampleRate / 4 * 2;

QAudioFormat cueFormat() {
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace qt_audio_output_detail

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() {
    // m_buffer is declared after m_sink and so destroyed before it; stopping here ends the sink's
    // reading while the buffer still exists.
    if (m_sink)
        m_sink->stop();
}

bool QtAudioOutput::ensureSink() {
    if (m_sink)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(qt_audio_output_detail::cueFormat()))
        return false;
    m_sink = std::make_unique<QAudioSink>(device, qt_audio_output_detail::cueFormat());
    return true;
}

bool QtAudioOutput::play(const std::string& wav, double volume) {
    using namespace qt_audio_output_detail;
    if (wav.size() <= static_cast<std::size_t>(kWavHeaderBytes) || !ensureSink())
        return false;
    // The sink must let go of the buffer before its bytes change, and QBuffer ignores setData
    // while it is open.
    m_sink->stop();
    m_buffer.close();
    m_pcm = QByteArray(wav.data() + kWavHeaderBytes, static_cast<qsizetype>(wav.size()) - kWavHeaderBytes);
    // 22050 zero bytes are 11025 mono samples of two bytes, a quarter second at 44100 Hz.
    m_pcm.append(QByteArray(kPaddingBytes, '\0'));
    m_buffer.setData(m_pcm);
    if (!m_buffer.open(QIODevice::ReadOnly))
        return false;
    m_sink->setVolume(std::clamp(volume, 0.0, 1.0));
    m_sink->start(&m_buffer);
    return m_sink->error() == QAudio::NoError;
}

} // namespace quillbrook
