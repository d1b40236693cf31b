#pragma once

#include "core/workspace/Workspace.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillbrook {

// What the data pane says when an export, import or erase fails: one whole sentence in plain
// words, a key of the text tables, so it reads in the user's language. The technical detail
// (the JSON reader's message, the system error with its path) goes to the log, never here.
class DataFailure {
public:
    static constexpr const char* kImportNotAnExport =
        "Import failed. Existing projects were preserved: this file is not a Quillbrook export.";
    // The line goes in place of "%@" (a number, left as it stands in every language).
    static constexpr const char* kImportDamagedAtLine =
        "Import failed. Existing projects were preserved: the file is damaged at line %@.";
    static constexpr const char* kImportBreaksLimits =
        "Import failed. Existing projects were preserved: the file holds projects Quillbrook cannot "
        "accept, such as a name that is too long.";
    static constexpr const char* kImportNewerVersion =
        "Import failed. Existing projects were preserved: the file comes from a newer version of "
        "Quillbrook.";
    static constexpr const char* kImportTooLarge =
        "Import failed. Existing projects were preserved: the file is larger than 15 MB.";
    static constexpr const char* kImportNotAFile =
        "Import failed. Existing projects were preserved: the chosen item is not a file.";
    static constexpr const char* kImportPassesSizeLimit =
        "Import failed. Existing projects were preserved: together with the projects already here, the "
        "workspace would pass its 15 MB limit.";
    static constexpr const char* kImportProjectLimit =
        "Import failed. Existing projects were preserved: a workspace can contain up to 100 projects.";
    static constexpr const char* kImportNoPermission =
        "Import failed. Existing projects were preserved: you are not allowed to read this file.";
    static constexpr const char* kImportMissing =
        "Import failed. Existing projects were preserved: the file no longer exists.";
    static constexpr const char* kImportUnreadable =
        "Import failed. Existing projects were preserved: the file could not be read.";

    static constexpr const char* kExportNoPermission =
        "Could not export the workspace: you are not allowed to write in this folder.";
    static constexpr const char* kExportDiskFull = "Could not export the workspace: the disk is full.";
    static constexpr const char* kExportReadOnly = "Could not export the workspace: the disk is read-only.";
    static constexpr const char* kExportMissingFolder =
        "Could not export the workspace: the folder no longer exists.";
    static constexpr const char* kExportUnwritable =
        "Could not export the workspace: the file could not be written.";

    static constexpr const char* kEraseKeyringLocked =
        "Some local data could not be deleted: the keyring is locked. Unlock it and try again.";
    static constexpr const char* kEraseKeyringUnanswered =
        "Local data was not erased: the system keyring did not answer. Quillbrook checks again once it does.";
    static constexpr const char* kEraseKeyringFailed =
        "Some local data could not be deleted: the keyring did not delete a saved key.";
    static constexpr const char* kEraseKeyringAnsweredLate =
        "Local data was not erased, but the system keyring deleted some saved keys when it answered "
        "late. Check your connections, or erase again.";
    static constexpr const char* kEraseNoPermission =
        "Some local data could not be deleted: you are not allowed to delete the workspace files.";
    static constexpr const char* kEraseFilesFailed =
        "Some local data could not be deleted: the workspace files could not be deleted.";

    // Why a chosen file is refused, found while it is read: `what()` is the detail for the log.
    class Refusal : public std::runtime_error {
    public:
        Refusal(const char* sentence, const std::string& detail)
            : std::runtime_error(detail), m_sentence(sentence) {}
        Refusal(const char* sentence, const std::string& detail, std::size_t line)
            : std::runtime_error(detail), m_sentence(sentence), m_line(line) {}

        // The user's sentence, its "%@" replaced by the line when it names one.
        std::string sentence() const;

    private:
        const char* m_sentence;
        std::size_t m_line = 0;
    };

    // Reads an import's bytes as a workspace; what does not read throws `Refusal`: text that is
    // not a JSON object, or JSON of another shape, is no export; a JSON object broken partway is
    // a damaged file, named by the line (from 1) where reading stopped.
    static Workspace decodeImport(std::string_view bytes);

    // The sentence for an import, an export and the erase of the workspace files that threw `error`.
    static std::string forImport(const std::exception& error);
    static std::string forExport(const std::exception& error);
    static std::string forErase(const std::exception& error);
    // The sentence for a key the keyring would not delete, by the keyring's status.
    static std::string forKeyring(int status);

    // The line (from 1) of the byte at `offset`.
    static std::size_t lineAt(std::string_view bytes, std::size_t offset);
};

} // namespace quillbrook
