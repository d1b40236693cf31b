/*
 * Checks that the software update settings translate each text one time, by filling the string
 * table with entries whose translations are keys too. The test gives the model fake updater hooks,
 * installs a Spanish table, builds the widget and compares its texts with the first translation.
 * The string environment is shared by the process, so it is set before the widget is built and put
 * back afterwards.
 */
#include "gui/settings/SoftwareUpdateSettings.h"

#include "app/model/AppModel.h"
#include "core/text/AppStrings.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

void installSpanish(const StringTable& spanish) {
    AppStrings::Environment environment = AppStrings::defaultEnvironment();
    auto tables = std::make_shared<LocalizationTables>();
    (*tables)["es"] = spanish;
    environment.tables = tables;
    // The stored language is answered as Spanish here, so the lookup does not depend on the
    // settings of the machine.
    environment.storedLanguage = [] { return std::optional<std::string>("es"); };
    AppStrings::setEnvironment(environment);
}

// Each text is looked up once: in a table where a translation is itself a key, a second lookup
// would show that other key's text.
TEST(SoftwareUpdateSettingsTest, LooksEachTextUpOnce) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.settings().setLanguage("es");
    UpdaterHooks hooks;
    hooks.check = [] {};
    hooks.automatic = [] { return true; };
    hooks.setAutomatic = [](bool) {};
    hooks.lastCheck = [] { return std::optional<Date>(dateFromUnixSeconds(1'765'720'800)); };
    model.setUpdater(hooks);

    StringTable spanish{{"Check for updates automatically", "Comprobar solo"},
                        {"Comprobar solo", "translated twice"},
                        {"Last checked %@", "Comprobado: %@"}};
    installSpanish(spanish);
    const std::optional<QString> detail = SoftwareUpdateSettings::lastCheckedText(model.facets());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->startsWith(QStringLiteral("Comprobado: "))) << detail->toStdString();
    // The finished line holds a formatted date, so it cannot be written as a key in advance: it is
    // read first, then added as a key, and the table is installed again.
    spanish[detail->toStdString()] = "translated twice";
    installSpanish(spanish);

    const SoftwareUpdateSettings settings(model.facets());
    // The widget took its texts when it was built, so the Spanish expectations below still hold
    // after the default environment is back.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    ASSERT_NE(settings.automaticSwitch(), nullptr);
    EXPECT_EQ(settings.automaticSwitch()->accessibleName(), QStringLiteral("Comprobar solo"));
    ASSERT_NE(settings.checkRow(), nullptr);
    ASSERT_NE(settings.checkRow()->detail(), nullptr);
    EXPECT_EQ(settings.checkRow()->detail()->text(), *detail);
}

} // namespace
} // namespace quillbrook
