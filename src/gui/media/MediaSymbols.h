#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace quillbrook::media_symbols {

// The media symbols, drawn as shapes (no icon font needed). Each is centred on `centre` and
// sized so its taller side is `size` logical pixels, like a glyph at that text size.
void previous(QPainter& painter, QPointF centre, double size, const QColor& color);
void next(QPainter& painter, QPointF centre, double size, const QColor& color);
void play(QPainter& painter, QPointF centre, double size, const QColor& color);
void pause(QPainter& painter, QPointF centre, double size, const QColor& color);
void musicNote(QPainter& painter, QPointF centre, double size, const QColor& color);
// "</>": the collapsed bar's code symbol.
void code(QPainter& painter, QPointF centre, double size, const QColor& color);
// Five bars; bar i is drawn at opacity `levels[i]` (the iterative variable-colour effect).
void waveform(QPainter& painter, QPointF centre, double size, const QColor& color, const double levels[5]);

} // namespace quillbrook::media_symbols
