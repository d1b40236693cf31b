#include "gui/shell/PanelHeader.h"

#include "gui/design/ElidedLabel.h"
#include "support/ScopedPanelSize.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// The verdict and its freshness line share the header's line: a short line beside a long verdict
// shows whole while the verdict gives way, and both show whole where they fit (the compact panel,
// Spanish texts).
TEST(PanelHeaderTest, TheFreshnessLineShowsWholeBesideALongVerdict) {
    const test::ScopedPanelSize compact(PanelSize::compact);
    struct Case {
        const char* verdict;
        const char* detail;
        bool verdictWhole;
    };
    const Case cases[] = {
        {"Todo en orden", "Aún sin comprobar · pulsa actualizar", true},
        {"GitHub necesita atención · Vercel necesita atención", "Aún sin comprobar · pulsa actualizar",
         false},
        {"CI fallando (2) · Falló el despliegue de producción", "Comprobado 9:58 AM", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        PanelHeader header;
        PanelHeader::View view;
        view.verdict = PanelHeader::Verdict{QString::fromUtf8(c.verdict), Tone::warning,
                                            "exclamationmark.triangle.fill"};
        view.detail = QString::fromUtf8(c.detail);
        view.projectName = QStringLiteral("Acme storefront");
        header.render(view);
        header.resize(740, header.height());
        header.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(header.detail()->isElided());
        EXPECT_EQ(!header.title()->isElided(), c.verdictWhole);
        // A long verdict keeps most of the line: it gives way only as far as the detail needs.
        if (!c.verdictWhole) {
            EXPECT_GE(header.title()->width(), header.detail()->width());
        }
        EXPECT_LE(header.detail()->geometry().right(), header.pin()->geometry().left());
    }
}

} // namespace
} // namespace quillbrook
