/*
 * Turns icon names into glyphs of an icon font. A name is looked up in a fixed table for its code
 * point, and the font file is registered with Qt on first need, its family name then kept in one
 * shared state. Painting and icon making both need the name and the font to be present, and answer
 * with false or an empty result instead of drawing when either is missing. useFontFile replaces
 * the file and clears that state, so the next request loads again.
 */
#include "gui/design/Symbols.h"

#include "gui/design/ViewFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quillbrook {
namespace symbols_detail {

// One row of the table. The name is a view of a string literal, so it stays valid for the whole
// run and can be handed out without a copy. Several names may share a code point, as "pin" and
// "pin.fill" do, because the lookup goes only from name to glyph. A name should stand only once,
// since the lookup stops at the first match.
struct SymbolEntry {
    std::string_view name;
    // Every value in the table lies in Unicode's private use area (U+E000 to U+F8FF), so it stands
    // for an icon only in the icon font and must not be drawn with a text font.
    char32_t codePoint;
};

// Names as the pages use them, with the Material Icons glyph that stands for each (its name after
// the code point).
constexpr SymbolEntry kSymbols[] = {
    {"arrow.clockwise", 0xe5d5},                         // refresh
    {"arrow.down.circle", 0xf181},                       // arrow_circle_down
    {"arrow.down.circle.fill", 0xf181},                  // arrow_circle_down
    {"arrow.right", 0xe5c8},                             // arrow_forward
    {"arrow.triangle.2.circlepath", 0xe627},             // sync
    {"arrow.triangle.branch", 0xe0b6},                   // call_split
    {"arrow.triangle.merge", 0xe252},                    // merge_type
    {"arrow.triangle.pull", 0xe915},                     // compare_arrows
    {"arrow.up.right", 0xf1e1},                          // north_east
    {"arrow.up.right.square", 0xe89e},                   // open_in_new
    {"backward.fill", 0xe020},                           // fast_rewind
    {"bell", 0xe7f5},                                    // notifications_none
    {"bell.fill", 0xe7f4},                               // notifications
    {"bold", 0xe238},                                    // format_bold
    {"bolt.horizontal.fill", 0xea0b},                    // bolt
    {"calendar", 0xe935},                                // calendar_today
    {"capsule", 0xe9f5},                                 // toggle_off
    {"capsule.fill", 0xe9f6},                            // toggle_on
    {"character.cursor.ibeam", 0xe262},                  // text_fields
    {"chart.bar", 0xe26b},                               // bar_chart
    {"chart.line.uptrend.xyaxis", 0xe6e1},               // show_chart
    {"checklist", 0xe6b1},                               // checklist
    {"checkmark", 0xe5ca},                               // check
    {"checkmark.circle", 0xe92d},                        // check_circle_outline
    {"checkmark.circle.fill", 0xe86c},                   // check_circle
    {"checkmark.seal", 0xef76},                          // verified
    {"checkmark.seal.fill", 0xef76},                     // verified
    {"checkmark.shield", 0xe8e8},                        // verified_user
    {"checkmark.square.fill", 0xe834},                   // check_box
    {"chevron.down", 0xe5cf},                            // expand_more
    {"chevron.left.forwardslash.chevron.right", 0xe86f}, // code
    {"chevron.right", 0xe5cc},                           // chevron_right
    {"chevron.up", 0xe5ce},                              // expand_less
    {"chevron.up.chevron.down", 0xe5d7},                 // unfold_more
    {"circle", 0xe836},                                  // radio_button_unchecked
    {"circle.dashed", 0xe1af},                           // data_usage
    {"circle.fill", 0xef4a},                             // circle
    {"circle.inset.filled", 0xe837},                     // radio_button_checked
    {"circle.lefthalf.filled", 0xeb37},                  // contrast
    {"clock", 0xe8b5},                                   // schedule
    {"creditcard", 0xe870},                              // credit_card
    {"curlybraces", 0xead3},                             // data_object
    {"cursorarrow", 0xe569},                             // near_me
    {"cursorarrow.motionlines", 0xe323},                 // mouse
    {"dial.low.fill", 0xe9e4},                           // speed
    {"dice", 0xeb40},                                    // casino
    {"display", 0xe30c},                                 // desktop_windows
    {"doc.fill", 0xe873},                                // description
    {"doc.on.doc", 0xe14d},                              // content_copy
    {"dock.rectangle", 0xe06c},                          // call_to_action
    {"envelope.badge", 0xf18a},                          // mark_email_unread
    {"envelope.fill", 0xe0be},                           // email
    {"eraser", 0xe239},                                  // format_clear
    {"exclamationmark", 0xe645},                         // priority_high
    {"exclamationmark.circle.fill", 0xe000},             // error
    {"exclamationmark.triangle", 0xf083},                // warning_amber
    {"exclamationmark.triangle.fill", 0xe002},           // warning
    {"externaldrive", 0xe1db},                           // storage
    {"externaldrive.fill", 0xe1db},                      // storage
    {"face.smiling.fill", 0xe813},                       // sentiment_satisfied
    {"flame.fill", 0xef55},                              // local_fire_department
    {"folder", 0xe2c8},                                  // folder_open
    {"folder.badge.gearshape", 0xe617},                  // folder_special
    {"folder.badge.plus", 0xe2cc},                       // create_new_folder
    {"folder.fill", 0xe2c7},                             // folder
    {"forward.fill", 0xe01f},                            // fast_forward
    {"function", 0xe24a},                                // functions
    {"gearshape", 0xe8b8},                               // settings
    {"globe", 0xe80b},                                   // public
    {"hammer.fill", 0xe869},                             // build
    {"hand.raised", 0xe925},                             // pan_tool
    {"highlighter", 0xe25f},                             // highlight
    {"hourglass", 0xe88b},                               // hourglass_empty
    {"info.circle", 0xe88f},                             // info_outline
    {"info.circle.fill", 0xe88e},                        // info
    {"italic", 0xe23f},                                  // format_italic
    {"key.fill", 0xe0da},                                // vpn_key
    {"key.horizontal", 0xe73c},                          // key
    {"largecircle.fill.circle", 0xe837},                 // radio_button_checked
    {"link", 0xe157},                                    // link
    {"list.bullet", 0xe241},                             // format_list_bulleted
    {"list.number", 0xe242},                             // format_list_numbered
    {"lock.fill", 0xe897},                               // lock
    {"lock.shield", 0xe32a},                             // security
    {"macwindow", 0xe069},                               // web_asset
    {"magnifyingglass", 0xe8b6},                         // search
    {"minus.circle", 0xe15d},                            // remove_circle_outline
    {"moon.fill", 0xe51c},                               // dark_mode
    {"music.note", 0xe405},                              // music_note
    {"note.text", 0xe26c},                               // notes
    {"number", 0xe9ef},                                  // tag
    {"paintbrush.fill", 0xe3ae},                         // brush
    {"paintpalette", 0xe40a},                            // palette
    {"paintpalette.fill", 0xe40a},                       // palette
    {"pause.fill", 0xe034},                              // pause
    {"pin", 0xf10d},                                     // push_pin
    {"pin.fill", 0xf10d},                                // push_pin
    {"play.circle", 0xe039},                             // play_circle_outline
    {"play.circle.fill", 0xe038},                        // play_circle_filled
    {"play.fill", 0xe037},                               // play_arrow
    {"plus", 0xe145},                                    // add
    {"puzzlepiece.extension", 0xe87b},                   // extension
    {"puzzlepiece.extension.fill", 0xe87b},              // extension
    {"rectangle.3.group.fill", 0xe8f0},                  // view_module
    {"rectangle.expand.vertical", 0xea16},               // height
    {"rectangle.split.3x1", 0xe8ec},                     // view_column
    {"safari", 0xe87a},                                  // explore
    {"scope", 0xe1b3},                                   // gps_fixed
    {"server.rack", 0xe875},                             // dns
    {"shippingbox", 0xe1a1},                             // inventory_2
    {"shippingbox.fill", 0xe1a1},                        // inventory_2
    {"sidebar.left", 0xf114},                            // view_sidebar
    {"slider.horizontal.3", 0xe429},                     // tune
    {"sparkles", 0xe65f},                                // auto_awesome
    {"speaker.wave.2", 0xe050},                          // volume_up
    {"speaker.wave.2.fill", 0xe050},                     // volume_up
    {"square", 0xe835},                                  // check_box_outline_blank
    {"square.grid.2x2", 0xe9b0},                         // grid_view
    {"square.grid.2x2.fill", 0xe9b0},                    // grid_view
    {"square.grid.3x3", 0xe5c3},                         // apps
    {"square.stack.3d.up.fill", 0xe53b},                 // layers
    {"strikethrough", 0xe246},                           // format_strikethrough
    {"terminal", 0xeb8e},                                // terminal
    {"terminal.fill", 0xeb8e},                           // terminal
    {"text.alignleft", 0xe236},                          // format_align_left
    {"textformat", 0xe23c},                              // format_color_text
    {"textformat.abc", 0xe8ce},                          // spellcheck
    {"textformat.size", 0xe245},                         // format_size
    {"timer", 0xe425},                                   // timer
    {"tray", 0xe156},                                    // inbox
    {"trash", 0xe92e},                                   // delete_outline
    {"trash.fill", 0xe872},                              // delete
    {"triangle.fill", 0xe86b},                           // change_history
    {"underline", 0xe249},                               // format_underlined
    {"wand.and.stars", 0xe663},                          // auto_fix_high
    {"waveform", 0xe1b8},                                // graphic_eq
    {"waveform.path.ecg", 0xeaa2},                       // monitor_heart
    {"wrench.and.screwdriver", 0xf10b},                  // handyman
    {"xmark", 0xe5cd},                                   // close
    {"xmark.circle.fill", 0xe5c9},                       // cancel
    {"xmark.octagon.fill", 0xe160},                      // report
};

// What is known of the icon font. Three situations occur: not tried yet (loaded false, family
// empty), tried and found (loaded true, family set), and tried without success (loaded true,
// family empty).
struct FontState {
    QString file = QString::fromUtf8(Symbols::kDefaultFontFile);
    // Says that loading was tried, not that it worked; family alone tells whether there is a font.
    bool loaded = false;
    std::optional<QString> family;
};

// The state is made on the first call and not during static initialisation, so it does not depend
// on the order in which globals elsewhere are built. Callers get a reference to the one object, so
// a change made through it is seen by later calls.
FontState& fontState() {
    static FontState state;
    return state;
}

// Loads the font on the first call and answers from the stored state afterwards. The result refers
// into that state, so useFontFile empties it under a caller who still holds it; font() copies the
// name into a QFont at once.
const std::optional<QString>& family() {
    FontState& state = fontState();
    if (!state.loaded) {
        // Set before the attempt, so a missing or unreadable file is tried once and not again at
        // every paint.
        state.loaded = true;
        const int id = QFontDatabase::addApplicationFont(state.file);
        // addApplicationFont answers -1 on failure; the list is then empty and the family stays
        // unset.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        // The family name comes from the file itself, so a font file with another family name
        // needs no change here. Where a file holds several families, the first is used.
        if (!families.isEmpty())
            state.family = families.front();
    }
    return state.family;
}

} // namespace symbols_detail

// An exact, case-sensitive match by a linear search: "folder.fill" gives 0xe2c7, "Folder" gives
// nothing. The search does not rely on the order of the rows, so a new one may go anywhere in the
// table.
std::optional<char32_t> Symbols::codePoint(std::string_view name) {
    using namespace symbols_detail;
    const auto it = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                 [name](const SymbolEntry& entry) { return entry.name == name; });
    if (it == std::end(kSymbols))
        return std::nullopt;
    return it->codePoint;
}

// The vector is built anew at each call, but its entries point at the table's literals, so they
// stay valid after the vector is gone.
std::vector<std::string_view> Symbols::names() {
    std::vector<std::string_view> out;
    for (const symbols_detail::SymbolEntry& entry : symbols_detail::kSymbols)
        out.push_back(entry.name);
    return out;
}

// The family is asked for at each call, so a change of font file reaches the next caller, while
// fonts handed out before keep the family they were made with.
std::optional<QFont> Symbols::font(double pixels) {
    const std::optional<QString>& name = symbols_detail::family();
    if (!name)
        return std::nullopt;
    QFont font(*name);
    ViewFonts::setPixelSize(font, pixels);
    // Keeps Qt from taking a glyph this font lacks from another font, where the same private code
    // point may stand for an unrelated shape.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Only records the path. The file is opened at the next request for a font, so a bad path shows up
// there as an empty result and not here.
void Symbols::useFontFile(const QString& path) {
    symbols_detail::FontState& state = symbols_detail::fontState();
    state.file = path;
    // Both resets are needed: with loaded still true the new file would never be tried, and with
    // the old family left in place a failed load would go on answering with the previous font.
    state.loaded = false;
    state.family.reset();
}

bool Symbols::paint(QPainter& painter, const QRectF& frame, std::string_view name, double pixels,
                    const QColor& color) {
    const std::optional<char32_t> glyph = codePoint(name);
    const std::optional<QFont> iconFont = font(pixels);
    // Checked before the painter is touched, so a false return leaves its state as it was.
    if (!glyph || !iconFont)
        return false;
    // The painter belongs to the caller, who may go on drawing with it; restore() brings back the
    // font and pen changed in between.
    painter.save();
    painter.setFont(*iconFont);
    painter.setPen(color);
    // A single code point with no terminating zero, so the length of 1 has to be passed to
    // fromUcs4, which would otherwise read on past the array.
    const char32_t text[] = {*glyph};
    painter.drawText(frame, Qt::AlignCenter, QString::fromUcs4(text, 1));
    painter.restore();
    return true;
}

// Paints the glyph into a transparent pixmap. The colour is fixed at this point, so an icon made
// earlier does not follow a later change of colours and has to be made again.
QIcon Symbols::icon(std::string_view name, double pixels, const QColor& color) {
    // Without this check a missing name or font would yield an icon holding a blank pixmap, which
    // isNull() would not report. paint() repeats the same tests, so its result is not looked at
    // below.
    if (!codePoint(name) || !font(pixels))
        return {};
    // The application's ratio is the highest among its screens, so the pixmap has enough pixels
    // for each of them.
    const double ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = static_cast<int>(std::ceil(pixels));
    // Counted in physical pixels: a size of 15.5 gives a side of 16, and at a ratio of 1.25 a
    // pixmap 20 pixels square that still measures 16 logical units.
    QPixmap pixmap(static_cast<int>(std::ceil(side * ratio)), static_cast<int>(std::ceil(side * ratio)));
    // Set before the painter starts, so that the painter works in logical units and the frame can
    // be given as the plain side.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(0, 0, side, side), name, pixels, color);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace quillbrook
