#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The shared page cell "sm": four bytes of shared memory holding the number of the lesson
// page the shell shows, a signed 32-bit little-endian integer at offset 0, zero when new.
// The shell creates it, the viewer opens it.
//
// The cell is a file mapped into both programs, placed where only its user can create names:
// in the user's runtime folder ($XDG_RUNTIME_DIR, used only when it is a 0700 folder of the
// user's own), else in a 0700 folder of the user's own in the cache folder ($XDG_CACHE_HOME or
// ~/.cache, "ulix"), made when missing. It is private to the user (mode 0600; an object that is
// anybody else's, a link or open to others is refused and named in a line on stderr), and
// it lives only while a process holds it: every holder keeps a shared lock on it, so a cell
// that nobody holds any more, because its last holder ended or was killed, counts as gone.
class SharedPageCell {
 public:
  ~SharedPageCell();
  SharedPageCell(const SharedPageCell&) = delete;
  SharedPageCell& operator=(const SharedPageCell&) = delete;

  // Creates the cell, or joins the one a running shell holds. Null when it cannot be had.
  static std::unique_ptr<SharedPageCell> create();
  // Opens the cell a running shell holds. Null when there is none.
  static std::unique_ptr<SharedPageCell> open();

  std::int32_t read() const;
  // One aligned 32-bit store, so a reader sees the old number or the new one.
  void write(std::int32_t pageNumber);

  // "<folder>/ulix-sm-<uid>", or with the suffix from ULIX_PAGE_CELL (letters, digits, "-"
  // and "_"), which lets tests run shells side by side without sharing a cell; empty when no
  // folder of the user's own can be had.
  static std::string path();

 private:
  SharedPageCell(int descriptor, void* view, std::string path)
      : descriptor_(descriptor), view_(view), path_(std::move(path)) {}
  static std::unique_ptr<SharedPageCell> holdAndMap(int descriptor, const std::string& path);

  int descriptor_;
  void* view_;
  std::string path_;
};

}  // namespace platform
