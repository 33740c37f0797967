#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/SharedPageCell.h"
#include "skin/Form.h"
#include "skin/RoundButtons.h"

// The tutorial shell's main window: the lesson view, the round buttons along the top, the
// two fold-out panels of topic buttons and the status line. Closing it ends the shell.
class TfrmMain : public skin::Form {
 public:
  TfrmMain(skin::Desktop& desktop, const skin::ResourceTable& resources);

  void FormCreate();
  void fonMouseDown(const skin::Event& event);
  void fonMouseMove(const skin::Event& event);
  void hintMouseMove(const skin::Control& hotspot);
  void i1Click();
  void i2Click();
  void i3Click();
  void i4Click();
  void minClick();
  void exitClick();
  void LdotsClick();
  void RdotsClick();
  void l1Click();
  void l2Click();
  void l3Click();
  void l4Click();
  void r1Click();
  void r2Click();
  void r3Click();
  void wbNavigateComplete2();

  // The controls, in their declared order.
  skin::Control *fon, *i1, *i2, *i3, *i4, *ii1, *ii2, *ii3, *ii4, *Header, *min, *exit, *pnlL, *pnlR, *l1, *l2, *l3,
      *l4, *li1, *li2, *li3, *li4, *Ldots, *r1, *r2, *r3, *ri1, *ri2, *ri3, *Rdots, *lblStatus, *wb, *Image1;

 private:
  skin::HandlerTable handlers();
  void bindControls();
  void startVideo(skin::Control& unlit, const std::string& clip);
  skin::HtmlView& view() const;

  skin::RoundButtons buttons_;
};

extern TfrmMain* frmMain;

// Program-wide state of the shell, alive until it ends.
namespace shell {
extern std::string contentRoot;        // the shell's folder, ending in "/"
extern std::string pagePath;           // the page the next showing opens
extern std::uint8_t leftPanelFlag;     // 1: pnlL folded in
extern std::uint8_t rightPanelFlag;    // 1: pnlR folded in
extern std::uint8_t testFlag;          // 1 while a page of the self-test is shown
extern std::unique_ptr<platform::SharedPageCell> pageCell;  // null when it could not be had
}  // namespace shell
