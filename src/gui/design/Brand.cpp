/*
 * Gives each brand its display colour and its title, and lists the brands in a fixed order.
 * Colours are chosen here, some of them borrowed from the palette, while titles are read from the
 * provider facts.
 */
#include "gui/design/Brand.h"

#include "app/design/Palette.h"
#include "core/state/ProviderFacts.h"

namespace quillbrook::Brands {
namespace brand_detail {

ColorPair fixedRgb(double r, double g, double b) {
    return ColorPair::fixed(
        QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)));
}

} // namespace brand_detail

// The list is kept by hand, so a new brand needs an entry here as well as a case in color. It is
// built on the first call and the reference stays valid afterwards.
const std::vector<Brand>& allCases() {
    static const std::vector<Brand> cases = {Brand::github,   Brand::gitlab, Brand::linear, Brand::stripe,
                                             Brand::datafast, Brand::agents, Brand::vercel, Brand::sentry,
                                             Brand::supabase, Brand::resend};
    return cases;
}

ColorPair color(Brand brand) {
    using namespace brand_detail;
    switch (brand) {
    case Brand::github:
    case Brand::vercel:
    case Brand::resend:
        return Palette::primary();
    case Brand::gitlab:
        return fixedRgb(0.99, 0.43, 0.15);
    case Brand::linear:
        return ColorPair::adaptive(0.37, 0.42, 0.82, 0.56, 0.61, 1);
    case Brand::stripe:
        return ColorPair::adaptive(0.39, 0.36, 1, 0.58, 0.56, 1);
    case Brand::datafast:
        return fixedRgb(0.824, 0.333, 0.184);
    case Brand::agents:
        return Palette::accent();
    case Brand::sentry:
        return ColorPair::adaptive(0.36, 0.30, 0.62, 0.66, 0.60, 0.92);
    case Brand::supabase:
        return fixedRgb(0.24, 0.81, 0.56);
    }
    // Reached only by a value that matches no case above.
    return Palette::primary();
}

// BrandIcon uses the GitHub, GitLab and Linear titles as artwork names, which are compared
// exactly: a reworded title would leave that logo undrawn.
std::string_view name(Brand brand) {
    return providerFacts(brand).title;
}

} // namespace quillbrook::Brands
