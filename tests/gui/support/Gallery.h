#pragma once

// The screenshot gallery's shared parts: every view is rendered in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs under the build's screenshots folder, one
// subfolder per area, for people to look at. Pages are rendered in the open panel's content area
// (its width and height at each size, the shell's palette); every picture is first checked for
// what a person would see wrong (`LayoutCheck`), and a page with a fault fails its test.

#include "app/design/ColorPair.h"
#include "core/state/LayoutStyle.h"
#include "core/state/PanelSize.h"
#include "core/text/AppStrings.h"
#include "support/ScopedPanelSize.h"

#include <QBoxLayout>
#include <QPalette>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
class ModelCore;
class NotchRootView;
} // namespace quillbrook

namespace quillbrook::test {

class ModelHarness;

class Gallery {
public:
    struct Variant {
        Appearance appearance;
        PanelSize size;
        std::string language;

        QString suffix() const;
    };

    // Where a widget that fills a region of the open panel sits.
    enum class Region {
        // The page's rectangle: below the header, above the tab bar, inside the panel's padding.
        content,
        // The whole open panel below the bar (the guided setup takes it all).
        panel,
        // The page's rectangle in the sidebar layout: beside the sidebar, about 170 px narrower
        // than `content`.
        sidebarContent,
    };

    // Light and dark, every panel size, English and (with `spanish`) Spanish.
    static std::vector<Variant> variants(bool spanish = true);
    // The variants a page is also drawn in beside the sidebar: every panel size and language, light.
    static std::vector<Variant> sidebarVariants(bool spanish = true);

    // Whether the picture being drawn is the page beside the sidebar (the `-sidebar-` variants):
    // a build that draws a part of the shell (the header) draws it as that layout shows it.
    static bool besideSidebar();

    // Texts in `language`, from `tables` (the bundled tables when null).
    static void useLanguage(const std::string& language,
                            std::shared_ptr<const LocalizationTables> tables = nullptr);

    // The palette the open panel gives everything in it, as its root view sets it.
    static QPalette paletteFor(Appearance appearance);
    // The size of `region` in the open panel at `size`, as its root view lays it out.
    static QSize regionSize(PanelSize size, Region region = Region::content);

    // The model as the open panel at `size` in `navigation` has it: the guided setup done, the
    // panel's size and frame as the controller sets them.
    static void prepareOpenPanel(ModelCore& model, PanelSize size, NavigationStyle navigation);
    // Shows `view` (the root view over `model`) off screen, opened and laid out as the controller
    // leaves it once open, in `appearance`.
    static void openPanel(NotchRootView& view, ModelCore& model, PanelSize size, Appearance appearance);
    // Lets every posted show, layout request and resize run, however deep the cascade goes.
    static void settle();
    // Writes `root` as it is drawn now, at scale 2, to `<area>/<name>.png`.
    static bool savePicture(QWidget& root, const QString& area, const QString& name);

    static QString directory(const QString& area);

    // Fails the test with every fault `LayoutCheck` finds under `root`, named by `picture`.
    static void check(const QWidget& root, const QString& picture);

    // Lays the sheet out at `width` (and `height` when given), checks it, renders it at scale 2
    // and writes it.
    static bool save(QWidget& sheet, int width, const QString& area, const QString& name,
                     std::optional<int> height = std::nullopt);
    // Shows `root` at `size` (a region of the panel), checks it and writes it. Where a scroll area
    // in it holds more than it shows, the picture goes on below the region's edge (marked by a
    // dashed line) until the whole content shows.
    static bool saveRegion(QWidget& root, QSize size, const QString& area, const QString& name);

    static std::unique_ptr<QWidget> makeSheet(Appearance appearance, int margin = 16);
    static QBoxLayout* columnOf(QWidget& sheet) { return static_cast<QBoxLayout*>(sheet.layout()); }

    // Renders `build`'s content in every variant to `<area>/<name>-<appearance>-<size>-<language>.png`.
    // Without a fixed width the content is a page: `build` fills the column of the kit's page frame,
    // which fills the panel's content area, and is drawn again in the narrower area the sidebar
    // layout leaves (`<name>-sidebar-…`, `sidebarVariants`). With one it is a sheet of the design kit
    // at that width and its natural height.
    static void render(const QString& area, const QString& name, const std::function<void(QWidget&)>& build,
                       std::optional<int> fixedWidth = std::nullopt,
                       std::shared_ptr<const LocalizationTables> tables = nullptr, bool spanish = true);
    // Renders the whole open panel (the bar with the mascot and the project's name, the header and
    // the page) over a model that `prepare` sets up, in every variant except the sidebar layout,
    // to `<area>/<name>-<appearance>-<size>-<language>.png`.
    static void renderOpenPanel(const QString& area, const QString& name,
                                const std::function<void(ModelCore&)>& prepare);
    // As `renderOpenPanel`, with `prepare` given the model's harness (so the fake services can
    // answer), and with `sidebar` also in the sidebar layout (`<name>-sidebar-…`, `sidebarVariants`).
    static void renderOpenPanelOver(const QString& area, const QString& name,
                                    const std::function<void(ModelHarness&)>& prepare, bool sidebar = false);
    // Renders the widget `build` makes, filling `region` of the open panel, in every variant; what
    // fills the content region is drawn beside the sidebar too, as a page is.
    static void renderRegion(const QString& area, const QString& name, const std::function<QWidget*()>& build,
                             Region region = Region::content,
                             std::shared_ptr<const LocalizationTables> tables = nullptr, bool spanish = true);
};

} // namespace quillbrook::test
