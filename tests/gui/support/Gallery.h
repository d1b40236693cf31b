#pragma once

// The screenshot gallery's shared parts: every view is rendered in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs under the build's screenshots folder, one
// subfolder per area, for people to look at.

#include "app/design/ColorPair.h"
#include "app/design/Palette.h"
#include "core/state/PanelSize.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook::test {

class Gallery {
public:
    struct Variant {
        Appearance appearance;
        PanelSize size;
        std::string language;

        QString suffix() const {
            return QStringLiteral("%1-%2-%3")
                .arg(appearance == Appearance::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                     QString::fromUtf8(rawValue(size).data()), QString::fromStdString(language));
        }
    };

    // Light and dark, every panel size, English and (with `spanish`) Spanish.
    static std::vector<Variant> variants(bool spanish = true) {
        std::vector<Variant> out;
        for (Appearance appearance : {Appearance::Light, Appearance::Dark})
            for (PanelSize size : kAllPanelSizes)
                for (const char* language : {"en", "es"})
                    if (spanish || std::string(language) == "en")
                        out.push_back({appearance, size, language});
        return out;
    }

    // Texts in `language`, from `tables` (the bundled tables when null).
    static void useLanguage(const std::string& language,
                            std::shared_ptr<const LocalizationTables> tables = nullptr) {
        AppStrings::Environment environment = AppStrings::defaultEnvironment();
        if (tables)
            environment.tables = std::move(tables);
        environment.storedLanguage = [language] { return std::optional<std::string>(language); };
        AppStrings::setEnvironment(environment);
    }

    // The panel's own palette, as the shell gives it.
    static QPalette paletteFor(Appearance appearance) { return ViewColors::panelPalette(appearance); }

    static QString directory(const QString& area) {
        const QString path = QStringLiteral(QB_SCREENSHOTS_DIR) + QLatin1Char('/') + area;
        QDir().mkpath(path);
        return path;
    }

    // Lays the sheet out at `width` (and `height` when given), renders it at scale 2 and writes it.
    static bool save(QWidget& sheet, int width, const QString& area, const QString& name,
                     std::optional<int> height = std::nullopt) {
        sheet.setAttribute(Qt::WA_DontShowOnScreen);
        sheet.setFixedWidth(width);
        sheet.show();
        const int natural =
            sheet.hasHeightForWidth() ? sheet.heightForWidth(width) : sheet.sizeHint().height();
        sheet.setFixedHeight(height.value_or(std::max(natural, sheet.minimumSizeHint().height())));
        QCoreApplication::processEvents();
        QImage image(sheet.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(sheet.palette().color(QPalette::Window));
        sheet.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.save(directory(area) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static std::unique_ptr<QWidget> makeSheet(Appearance appearance, int margin = 16) {
        auto sheet = std::make_unique<QWidget>();
        sheet->setPalette(paletteFor(appearance));
        sheet->setAutoFillBackground(true);
        auto* column = new QVBoxLayout(sheet.get());
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(12);
        return sheet;
    }

    static QBoxLayout* columnOf(QWidget& sheet) { return static_cast<QBoxLayout*>(sheet.layout()); }

    // Renders `build`'s sheet in every variant to `<area>/<name>-<appearance>-<size>-<language>.png`.
    // Without a fixed width the sheet takes the panel's content width at each size; with a
    // `height` the sheet is cut to it (a page in its panel), else it takes its natural height.
    static void render(const QString& area, const QString& name, const std::function<void(QWidget&)>& build,
                       std::optional<int> fixedWidth = std::nullopt, std::optional<int> height = std::nullopt,
                       std::shared_ptr<const LocalizationTables> tables = nullptr, bool spanish = true) {
        for (const Variant& variant : variants(spanish)) {
            ScopedPanelSize panel(variant.size);
            useLanguage(variant.language, tables);
            std::unique_ptr<QWidget> sheet = makeSheet(variant.appearance);
            build(*sheet);
            const int width = fixedWidth.value_or(static_cast<int>(quillbrook::width(variant.size)) - 200);
            EXPECT_TRUE(save(*sheet, width, area, name + QLatin1Char('-') + variant.suffix(), height))
                << name.toStdString() << " " << variant.suffix().toStdString();
        }
        AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    }
};

} // namespace quillbrook::test
