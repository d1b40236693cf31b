#pragma once

#include "app/design/ColorPair.h"

#include <QAccessible>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class Notice;
class ThemedLabel;

// The small controls the connect forms (GitHub, Vercel, the integrations) and the connection
// cards share. Texts are keys of the string table.
namespace ConnectFormControls {

// A bordered button at the small control size.
QPushButton* button(const char* key);
// The form's prominent action; Return reaches it through the form, only while it is enabled.
QPushButton* defaultButton(const char* key);
// A button drawn as text only.
QPushButton* borderless(const char* key, double size = 11);
// A link in the accent colour that runs `open` when clicked.
QPushButton* link(const char* key, std::function<void()> open);
// "The panel stays open while you copy the next value. Esc closes it." with its pin.
QWidget* draftHoldNote();
// The picker's list: a fixed-height scroll area on the field colour at 60 %, corner radius 8.
QWidget* listWell(QScrollArea* list);
// Lays `form` out as the fields (`left`) beside the "Verification" column (its explanation and
// checklist), 240 points wide; in the compact panel, or wherever the form is too narrow for both,
// the column goes under the fields at their width, so a form inside a narrow host keeps its
// column on screen.
void placeVerification(QWidget* form, QLayout* left, QLabel* explanation, QWidget* checklist);
// Enables or disables the form's verify button; pressed from the keyboard, the keyboard moves to the
// verification column (the checklist, else its explanation) where the outcome shows, rather than
// to the next button.
void setVerifyEnabled(QPushButton* button, bool enabled, QWidget* checklist, QWidget* explanation);
// "Disconnect", or while the connection's key is being removed "Disconnecting…". The button stays
// where it is and keeps the keyboard: a press meanwhile starts nothing (the model refuses a second
// disconnection), and when the connection goes, the keyboard goes straight to what takes its place
// rather than through a holder on the way.
void showDisconnecting(QPushButton* button, bool disconnecting);
// Return in a form's token field: before anything can be verified, a token is typed to load the
// list to pick from, so Return there presses `load` where it is enabled rather than refusing in
// silence; otherwise it is the form's Return (`pressDefault`).
void returnInToken(QPushButton* connect, QPushButton* load, const std::function<void()>& pressDefault);
// The list's warning in `slot`: `shown` is made anew only when the text changes, and goes with it.
void showNotice(QVBoxLayout* slot, Notice*& shown, const std::optional<QString>& text);

} // namespace ConnectFormControls

// A row of a connect form's picker list: 22 points high, its children laid out in `row()`, the
// whole row clickable, and a light accent fill while it is the chosen one. From the keyboard it is
// a Tab stop that Space or Return presses and the arrow keys leave for the row above or below
// (Home and End for the list's first and last); a
// screen reader hears it as a control of `role` (a radio button where one row is picked, a check
// box where rows are ticked), checked while it is highlighted.
class PickerRow : public QWidget {
public:
    static constexpr double kRadius = 5;

    PickerRow(std::function<void()> click, QAccessible::Role role, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return m_row; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press();

    std::function<void()> m_click;
    QHBoxLayout* m_row;
    bool m_highlighted = false;
};

// A rounded area filled with a palette colour (the picker rows' selection, the list's well).
class RoundedFill : public QWidget {
public:
    RoundedFill(const ColorPair& color, double opacity, double radius, QWidget* parent = nullptr);
    void setFill(std::optional<ColorPair> color, double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ColorPair> m_color;
    double m_opacity;
    double m_radius;
};

} // namespace quillbrook
