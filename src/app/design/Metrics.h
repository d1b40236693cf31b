#pragma once

namespace quillbrook {

// Text sizes and lengths that follow the panel size. Written only by the application model.
class Metrics {
public:
    Metrics() = delete;

    static double scale() { return s_scale; }
    static bool isCompact() { return s_isCompact; }
    static void set(double scale, bool isCompact) {
        s_scale = scale;
        s_isCompact = isCompact;
    }

    // Nominal size × scale, rounded to half points (halves away from zero), at least 8.5.
    static double fontSize(double nominal);
    // Nominal length × scale, rounded to whole points (halves away from zero), at least 1.
    static double scaled(double nominal);

private:
    static inline double s_scale = 1.0;
    static inline bool s_isCompact = false;
};

} // namespace quillbrook
