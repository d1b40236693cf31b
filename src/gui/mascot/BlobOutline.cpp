/*
 * Turns an outline string into a painter path in one pass. Characters gather into a number,
 * finished numbers pile up, and the next letter hands the pile to the command before it. A curve
 * is therefore drawn only once a later letter or finish() arrives.
 */
#include "gui/mascot/BlobOutline.h"

#include <vector>

namespace quillbrook {
namespace blob_outline_detail {

class Reader {
public:
    void endNumber() {
        if (m_number.isEmpty())
            return;
        bool ok = false;
        const double value = m_number.toDouble(&ok);
        // An unreadable number counts as 0 rather than being dropped, so the coordinates after it
        // keep their places.
        m_numbers.push_back(ok ? value : 0.0);
        m_number.clear();
    }

    void flush() {
        if (m_command == QLatin1Char('M') && m_numbers.size() >= 2) {
            m_path.moveTo(m_numbers[0], m_numbers[1]);
        } else if (m_command == QLatin1Char('C')) {
            // Twelve numbers after one letter make two curves; an incomplete last group of six is
            // dropped.
            for (std::size_t i = 0; i + 6 <= m_numbers.size(); i += 6) {
                m_path.cubicTo(m_numbers[i], m_numbers[i + 1], m_numbers[i + 2], m_numbers[i + 3],
                               m_numbers[i + 4], m_numbers[i + 5]);
            }
        }
        m_numbers.clear();
    }

    void read(QChar c) {
        if (c.isLetter()) {
            // The pending number must join the pile before the flush, and the flush must run
            // before the command changes.
            endNumber();
            flush();
            m_command = c;
            if (c == QLatin1Char('Z') || c == QLatin1Char('z'))
                m_path.closeSubpath();
        } else if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
            endNumber();
        } else if (c == QLatin1Char('-')) {
            endNumber();
            m_number = c;
        } else {
            m_number += c;
        }
    }

    QPainterPath finish() {
        endNumber();
        flush();
        return m_path;
    }

private:
    QPainterPath m_path;
    QChar m_command = QLatin1Char('M');
    std::vector<double> m_numbers;
    QString m_number;
};

} // namespace blob_outline_detail

QPainterPath BlobOutline::parse(const QString& text) {
    blob_outline_detail::Reader reader;
    for (const QChar c : text)
        reader.read(c);
    reader.read(QLatin1Char(' '));
    return reader.finish();
}

} // namespace quillbrook
