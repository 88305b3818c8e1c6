#pragma once
#include <cstdint>
#include <string>

namespace qv {

// What an editor is to the file window it saves and loads through. The file
// window asks the editor again at its own Save, so that the file holds what the
// editor shows at that moment under the editor's own kind, whatever another window
// staged meanwhile.
class FileWindowClient {
 public:
  virtual ~FileWindowClient() = default;
  // The editor's checks and its capture into the staging record, under its own
  // command, just before the file is written; false when a check stopped it (it
  // has said why, and the editor keeps its edits unsaved).
  virtual bool prepareSave() = 0;
  // Its file was written under `kind` (the command with its batch bits), as `file`
  // (a native path).
  virtual void saveWritten(std::int16_t kind, const std::string& file) = 0;
  // The save it handed over will not happen.
  virtual void saveNotWritten() = 0;
  // `file` (a native path) was loaded into it: what it showed before is gone.
  virtual void fileLoaded(const std::string& file) = 0;
};

// What a file window was handed to save.
enum class HandedSave { Recipe, Ad };

}  // namespace qv
