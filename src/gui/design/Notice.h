#pragma once

#include "app/design/Tone.h"

#include <QWidget>

namespace quillbrook {

class SymbolView;
class ThemedLabel;

// An inline message in a tone's colour: a warning triangle for warnings and failures, an
// information mark otherwise. The text wraps and can be selected and copied.
class Notice : public QWidget {
    Q_OBJECT

public:
    // `text` is a text key; a text no table knows (an error from a provider) shows as given.
    Notice(const QString& text, Tone tone, QWidget* parent = nullptr);

    static const char* symbolFor(Tone tone);
    ThemedLabel* label() const { return m_label; }
    SymbolView* symbol() const { return m_symbol; }

private:
    SymbolView* m_symbol;
    ThemedLabel* m_label;
};

} // namespace quillbrook
