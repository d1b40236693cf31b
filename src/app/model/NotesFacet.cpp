/*
 * Passes the reading and editing of a project's scratchpad and saved notes on to the shared
 * ModelCore, keeping no copy, so each getter shows what the model holds at that moment. An edit
 * goes down through a setter and comes back as a change of one of the fields the constructor
 * watches. The static methods need no model: they pack its limits and refusal texts for editors to
 * check against beforehand.
 */
#include "app/model/NotesFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

NotesFacet::NotesFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    watch({static_cast<int>(F::note), static_cast<int>(F::noteFormatting), static_cast<int>(F::workspace),
           static_cast<int>(F::dataMessage)});
}

const std::string& NotesFacet::note() const {
    return model().note();
}
void NotesFacet::setNote(const std::string& value) {
    model().setNote(value);
}
const std::optional<std::string>& NotesFacet::noteFormatting() const {
    return model().noteFormatting();
}
void NotesFacet::setNoteFormatting(const std::optional<std::string>& value) {
    model().setNoteFormatting(value);
}
// Returns a copy, so changing it leaves the workspace alone; edits go through the add, update and
// remove calls. A project without a list and one with an empty list both give an empty vector.
std::vector<CodeSnippet> NotesFacet::snippets() const {
    return model().workspace().selected().snippets.value_or(std::vector<CodeSnippet>{});
}
std::optional<Uuid> NotesFacet::addSnippet(const std::string& body) {
    return model().addSnippet(body);
}
void NotesFacet::updateSnippet(const CodeSnippet& snippet) {
    model().updateSnippet(snippet);
}
void NotesFacet::removeSnippet(const Uuid& id) {
    model().removeSnippet(id);
}
const std::optional<std::string>& NotesFacet::dataMessage() const {
    return model().dataMessage();
}

// ---- focus, notes and tools pages ----

NotesFacet::TextLimit NotesFacet::scratchpadLimit() {
    // Filled by position, so the order must match the struct's fields. The title limit is left out
    // and keeps its default of 0.
    return {ModelCore::kMaxNoteBytes, ModelCore::kNoteLimitMessage, ModelCore::kMaxNoteFormattingBytes,
            ModelCore::kNoteFormattingLimitMessage};
}

NotesFacet::TextLimit NotesFacet::noteBodyLimit() {
    // Body and formatting share one message, so the text alone does not tell which of the two
    // limits was passed.
    return {ModelCore::kMaxSnippetBodyBytes, ModelCore::kSnippetSizeMessage,
            ModelCore::kMaxSnippetFormattingBytes, ModelCore::kSnippetSizeMessage,
            ModelCore::kMaxSnippetTitleCharacters};
}

// Includes the snippet limit message, which neither TextLimit carries.
std::vector<std::string> NotesFacet::refusals() {
    return {ModelCore::kSnippetLimitMessage, ModelCore::kSnippetSizeMessage, ModelCore::kNoteLimitMessage,
            ModelCore::kNoteFormattingLimitMessage};
}

void NotesFacet::setNotePair(const std::string& text, const std::optional<std::string>& formatting) {
    model().setNotePair(text, formatting);
}

} // namespace quillbrook
