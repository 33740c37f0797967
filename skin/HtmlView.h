#pragma once

#include <string>

namespace skin {

// What the windows need of an embedded HTML view. The platform supplies the engine;
// every member that fails raises skin::Error at the call site.
class HtmlView {
 public:
  virtual ~HtmlView() = default;

  // Begins loading the document at an absolute file path; does not wait for it.
  virtual void Navigate(const std::string& path) = 0;
  // One step through the view's own history; raises an error when there is no step to take.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // Loads the current document again.
  virtual void Refresh() = 0;
  // The title of the document now shown, in UTF-16 as the view reports it.
  virtual std::u16string LocationName() const = 0;

  // The student's tools for the page: the find strip, the text size in steps (0 returns to
  // the natural size), the desktop's print dialog, a copy of the page as a PDF file, reading aloud.
  virtual void OpenFind() = 0;
  virtual void FindAgain(bool backwards) = 0;
  // Closes the find strip; false when it was not open.
  virtual bool CloseFind() = 0;
  virtual void Zoom(int steps) = 0;
  virtual void Print() = 0;
  virtual void SaveAsPdf() = 0;
  // Reads the page aloud from the reading mark with the desktop's speech, or stops reading.
  virtual void ReadAloud() = 0;
};

}  // namespace skin
