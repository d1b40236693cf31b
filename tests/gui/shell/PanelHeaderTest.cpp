#include "gui/shell/PanelHeader.h"

#include "gui/design/ElidedLabel.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/IconButton.h"
#include "support/ScopedPanelSize.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace quillbrook {
namespace {

// The title (or verdict) is what a user must read: it shows whole, and its detail beside it shows
// whole where it fits or is left out of the line, kept on the title's accessible description. At
// the compact size beside the switcher, in Spanish, with and without the attention pill.
TEST(PanelHeaderTest, TheTitleShowsWholeAndItsDetailGivesWay) {
    const test::ScopedPanelSize compact(PanelSize::compact);
    struct Case {
        const char* title;
        bool verdict;
        const char* detail;
        bool attention;
        bool detailShown;
    };
    const Case cases[] = {
        {"Todo en orden", true, "Aún sin comprobar · pulsa actualizar", false, true},
        {"GitHub necesita atención · Vercel necesita atención", true, "Aún sin comprobar · pulsa actualizar",
         false, false},
        {"CI fallando (2) · Falló el despliegue de producción", true, "Comprobado 9:58 AM", false, false},
        {"Herramientas", false, "Se ejecuta localmente · nada sale de este ordenador", true, false},
        {"Herramientas", false, "Se ejecuta localmente · nada sale de este ordenador", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.attention ? " with attention" : ""));
        PanelHeader header;
        PanelHeader::View view;
        view.title = QString::fromUtf8(c.title);
        if (c.verdict)
            view.verdict = PanelHeader::Verdict{view.title, Tone::warning, "exclamationmark.triangle.fill"};
        view.detail = QString::fromUtf8(c.detail);
        view.projectName = QStringLiteral("Acme storefront");
        if (c.attention) {
            view.attention = Tone::failure;
            view.attentionText = QStringLiteral("Error al actualizar · revisa la conexión");
        }
        header.render(view);
        header.resize(740, header.height());
        header.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(header.title()->isElided());
        EXPECT_EQ(header.detailLeftOut(), !c.detailShown);
        if (c.detailShown) {
            EXPECT_FALSE(header.detail()->isElided());
            EXPECT_TRUE(header.title()->accessibleDescription().isEmpty());
        } else {
            EXPECT_EQ(header.detail()->width(), 0);
            EXPECT_EQ(header.title()->accessibleDescription(), view.detail);
        }
        const int end = c.attention ? header.attention()->geometry().left() : header.pin()->geometry().left();
        EXPECT_LE(header.detail()->geometry().right(), end);
        EXPECT_LE(header.title()->geometry().right(), end);
    }
}

// The note of a held panel says why the panel does not close: it comes right after the whole
// title (or verdict), before the detail, which is left out for it (the title's hover and
// description keep it); where even that leaves no room the attention capsule gives up its text;
// the note shows whole or not at all (never cut to "Kept o…") and never shortens the title. Widths
// are the header's at the compact size beside the switcher and in the column beside the sidebar.
TEST(PanelHeaderTest, TheHoldNoteShowsWholeBesideTheTitleBeforeItsDetail) {
    const test::ScopedPanelSize compact(PanelSize::compact);
    struct Case {
        const char* name;
        bool sidebar;
        int width;
        const char* title;
        bool verdict;
        const char* detail;
        const char* hold;
        // The attention capsule's text, when it shows.
        const char* attention;
        // Whether the note shows whole, and the capsule keeps its text.
        bool holdWhole;
        bool capsuleText;
    };
    const char* holdEs = "Sigue abierto: un borrador de GitHub \u00b7 Esc lo cierra";
    const char* holdEn = "Kept open: a GitHub draft \u00b7 Esc closes";
    const char* failedEs = "Error al actualizar \u00b7 revisa la conexi\u00f3n";
    const char* failedEn = "Update failed \u00b7 check connection";
    const Case cases[] = {
        {"settings beside the switcher", false, 740, "Ajustes", false,
         "Un proyecto en este espacio de trabajo", holdEs, nullptr, true, true},
        {"tools beside the sidebar", true, 600, "Herramientas", false,
         "Se ejecuta localmente \u00b7 nada sale de este ordenador", holdEs, nullptr, true, true},
        {"a two-part verdict beside the sidebar", true, 600,
         "GitHub needs attention \u00b7 Vercel needs attention", true, "Checked 9:58 AM", holdEn, nullptr,
         false, true},
        {"focus with room to spare", true, 760, "Focus", false, "No intention set", holdEn, nullptr, true,
         true},
        {"settings beside the switcher and a failed update", false, 740, "Ajustes", false,
         "Un proyecto en este espacio de trabajo", holdEs, failedEs, true, false},
        {"notes beside the sidebar and a failed update", true, 600, "Notes", false,
         "Saved on this computer, per project", holdEn, failedEn, true, true},
        {"focus with room for all", true, 900, "Focus", false, "No intention set", holdEn, failedEn, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelHeader::View view;
        view.sidebar = c.sidebar;
        view.title = QString::fromUtf8(c.title);
        if (c.verdict)
            view.verdict = PanelHeader::Verdict{view.title, Tone::warning, "exclamationmark.triangle.fill"};
        view.detail = QString::fromUtf8(c.detail);
        if (c.attention) {
            view.attention = Tone::failure;
            view.attentionText = QString::fromUtf8(c.attention);
        }
        view.projectName = QStringLiteral("Acme storefront");
        const auto shown = [&](const QString& hold) {
            auto header = std::make_unique<PanelHeader>();
            PanelHeader::View held = view;
            held.hold = hold;
            header->render(held);
            header->resize(c.width, header->height());
            header->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return header;
        };
        const auto free = shown({});
        const auto held = shown(QString::fromUtf8(c.hold));
        EXPECT_FALSE(held->title()->isElided());
        EXPECT_NEAR(held->title()->width(), free->title()->width(), PanelHeader::kSpacing);
        EXPECT_EQ(!held->hold()->isElided() && held->hold()->width() > 0, c.holdWhole)
            << "the note is " << held->hold()->width() << " px";
        EXPECT_TRUE(held->hold()->width() == 0 || !held->hold()->isElided())
            << "the note is cut to " << held->hold()->width() << " px";
        // The detail shows whole or is left out, and its text stays with the title.
        if (held->detailLeftOut()) {
            EXPECT_EQ(held->detail()->width(), 0);
            EXPECT_EQ(held->title()->accessibleDescription(), view.detail);
        } else {
            EXPECT_FALSE(held->detail()->isElided());
        }
        EXPECT_EQ(held->attention()->textShown(), c.capsuleText);
        EXPECT_TRUE(free->attention()->textShown());
        const int end = c.attention ? held->attention()->geometry().left()
                                    : (c.sidebar ? held->width() : held->pin()->geometry().left());
        EXPECT_LE(held->hold()->geometry().right(), end);
        EXPECT_GE(held->hold()->geometry().left(), held->title()->geometry().right());
    }
}

} // namespace
} // namespace quillbrook
