#pragma once

namespace quillbrook {

// The now-playing controller as the model holds it. The model only owns it for the pages; a
// controller that drives players arrives with the media pages, and none is built before then.
class MediaControl {
public:
    virtual ~MediaControl() = default;
};

} // namespace quillbrook
