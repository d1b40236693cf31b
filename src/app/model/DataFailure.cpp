/*
 * Turns what an import, export or erase threw into one sentence for the user. `decodeImport` sorts
 * unreadable content into a `Refusal` that already carries its sentence; `forImport` looks for
 * that first, then for workspace errors, then for system error codes. Export and erase go by
 * system codes alone, and the keyring by its status number. Each path ends in a general sentence,
 * so an unknown error still gets an answer.
 */
#include "app/model/DataFailure.h"

#include "app/platform/SecretBackend.h"
#include "core/json/StrictJson.h"
#include "core/workspace/WorkspaceError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace quillbrook {
namespace data_failure_detail {

// The system error of a file operation, when it was one.
std::optional<std::error_code> systemCode(const std::exception& error) {
    // The cast also matches derived types, such as `std::filesystem::filesystem_error`.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return system->code();
    return std::nullopt;
}

bool is(const std::optional<std::error_code>& code, std::errc condition) {
    // Comparing with `std::errc` goes through the error category, so codes of different categories
    // can match one condition; a missing code matches none.
    return code && *code == condition;
}

bool noPermission(const std::optional<std::error_code>& code) {
    return is(code, std::errc::permission_denied) || is(code, std::errc::operation_not_permitted);
}

// True when the bytes are a workspace of a version later than the one this build writes, so a
// newer build wrote them.
bool fromNewerVersion(std::string_view bytes) {
    // Checked before parsing, so an oversized document is not parsed just to learn its version.
    if (bytes.size() > Workspace::maxDocumentBytes)
        return false;
    try {
        const nlohmann::json document = json::parse(bytes);
        return document.is_object() && json::requireInt(document, "version") > Workspace::currentVersion;
    } catch (const std::exception&) {
        // Bytes that cannot be parsed prove no newer version; the caller then falls back to the
        // sentence about limits.
        return false;
    }
}

} // namespace data_failure_detail

std::string DataFailure::Refusal::sentence() const {
    std::string text = m_sentence;
    // Sentences without the placeholder pass unchanged, so their `m_line` of 0 is never shown.
    if (const std::size_t at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, std::to_string(m_line));
    return text;
}

std::size_t DataFailure::lineAt(std::string_view bytes, std::size_t offset) {
    const std::string_view before = bytes.substr(0, std::min(offset, bytes.size()));
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

Workspace DataFailure::decodeImport(std::string_view bytes) {
    try {
        return Workspace::decode(bytes);
    } catch (const DecodingError& error) {
        // An export is one JSON object: other text, or JSON that is not a workspace, is no export.
        std::string_view text = bytes;
        // Skips a UTF-8 byte order mark only for this look at the first character; the line is
        // still counted in `bytes`, which the offset refers to.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        const bool opensAnObject = start != std::string_view::npos && text[start] == '{';
        // Broken text starting with "{" is a damaged export, while broken text starting with "["
        // is no export at all. Without a syntax offset the JSON was readable but had the wrong
        // shape.
        if (error.syntaxOffset() && opensAnObject)
            throw Refusal(kImportDamagedAtLine, error.what(), lineAt(bytes, *error.syntaxOffset()));
        throw Refusal(kImportNotAnExport, error.what());
    } catch (const WorkspaceError& error) {
        if (error.kind() == WorkspaceError::Kind::invalidArchive) {
            // `invalidArchive` covers both cases, so the version is asked before the limits are
            // blamed.
            if (data_failure_detail::fromNewerVersion(bytes))
                throw Refusal(kImportNewerVersion,
                              "the workspace is of a later version than this build reads");
            throw Refusal(kImportBreaksLimits, "the workspace breaks a limit of a stored file");
        }
        // Other kinds, such as `projectLimit`, keep their type for `forImport` to word.
        throw;
    }
}

std::string DataFailure::forImport(const std::exception& error) {
    using namespace data_failure_detail;
    // A `Refusal` is neither a workspace nor a system error, so without this check it would end as
    // "could not be read".
    if (const auto* refusal = dynamic_cast<const Refusal*>(&error))
        return refusal->sentence();
    if (const auto* workspace = dynamic_cast<const WorkspaceError*>(&error)) {
        switch (workspace->kind()) {
        case WorkspaceError::Kind::projectLimit:
            return kImportProjectLimit;
        case WorkspaceError::Kind::invalidArchive:
        case WorkspaceError::Kind::invalidName:
        case WorkspaceError::Kind::duplicateName:
        case WorkspaceError::Kind::lastProject:
            return kImportBreaksLimits;
        }
    }
    const auto code = systemCode(error);
    if (noPermission(code))
        return kImportNoPermission;
    if (is(code, std::errc::no_such_file_or_directory))
        return kImportMissing;
    // A FIFO, a device or a folder: the read refuses what is not a regular file.
    if (is(code, std::errc::is_a_directory) || is(code, std::errc::invalid_argument))
        return kImportNotAFile;
    return kImportUnreadable;
}

std::string DataFailure::forExport(const std::exception& error) {
    using namespace data_failure_detail;
    const auto code = systemCode(error);
    if (noPermission(code))
        return kExportNoPermission;
    // `EDQUOT` has no `std::errc` name, so its raw value is compared, and only in the generic
    // category, where values are errno numbers.
    if (is(code, std::errc::no_space_on_device) ||
        (code && code->value() == EDQUOT && code->category() == std::generic_category()))
        return kExportDiskFull;
    if (is(code, std::errc::read_only_file_system))
        return kExportReadOnly;
    if (is(code, std::errc::no_such_file_or_directory) || is(code, std::errc::not_a_directory))
        return kExportMissingFolder;
    return kExportUnwritable;
}

std::string DataFailure::forErase(const std::exception& error) {
    return data_failure_detail::noPermission(data_failure_detail::systemCode(error)) ? kEraseNoPermission
                                                                                     : kEraseFilesFailed;
}

std::string DataFailure::forKeyring(int status) {
    // A keyring that did not answer erased nothing yet, and may still: never "did not delete".
    if (status == SecretStatus::kServiceFailure)
        return kEraseKeyringUnanswered;
    // Any status but these two reads as a failed deletion, so call this only after a failure.
    return status == SecretStatus::kInteractionNotAllowed ? kEraseKeyringLocked : kEraseKeyringFailed;
}

} // namespace quillbrook
