#pragma once

#include "app/platform/AudioOutput.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QAudioSink;

namespace quillbrook {

// A long-lived QAudioSink on the default output device, fed from memory. Sounds are padded with
// silence because the sink goes idle as soon as its buffer drains, which would cut the tail off.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    bool play(const std::string& wav, double volume) override;

private:
    bool ensureSink();

    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    QByteArray m_pcm;
};

} // namespace quillbrook
