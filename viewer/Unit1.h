#pragma once

#include <memory>
#include <string>

#include "platform/system/SharedPageCell.h"
#include "skin/Form.h"
#include "skin/RoundButtons.h"

// The video viewer's only window: one clip in a framed panel, with play, pause and stop.
// Which clip, and where the clips lie, is decided once while the window is created.
class TfrmView : public skin::Form {
 public:
  TfrmView(skin::Desktop& desktop, const skin::ResourceTable& resources);

  void FormCreate();
  void FormDestroy();
  void fonMouseMove(const skin::Event& event);
  void i1Click();
  void i2Click();
  void i3Click();
  void clsClick();

  skin::Control *fon, *i1, *ii1, *i3, *ii3, *i2, *ii2, *min, *cls, *Label1, *Panel1, *lblNoFile, *mp;

 private:
  skin::HandlerTable handlers();
  void enterNoFileState();
  std::string chooseClip();
  skin::MediaControl& media() const;

  skin::RoundButtons buttons_;
};

extern TfrmView* frmView;

// Program-wide state of the viewer.
namespace viewer {
extern std::string commandLineArgument;  // the first argument, empty without one
extern std::string contentRoot;          // the folder holding "animation/", or empty
extern std::int32_t viewerState;         // 0 normal, 11 the no-file state
extern std::unique_ptr<platform::SharedPageCell> pageCell;  // held only without an argument
}  // namespace viewer
