#pragma once
// The start-up window: the beverage buttons, and in the background the search
// for the Pellicor on serial ports 1 to 5, one port per timer tick.
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

class FrmSwitchboard : public Form {
 public:
  static constexpr const char* kName = "frmSwitchboard";
  FrmSwitchboard();

  Image Image1{*this, "Image1"};
  Image Image2{*this, "Image2"};
  Label Label3{*this, "Label3"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  CommandButton btnCoffeeThreeBatch{*this, "btnCoffeeThreeBatch"};
  CommandButton btnCoffeeTwoBatch{*this, "btnCoffeeTwoBatch"};
  CommandButton btnIcedTea{*this, "btnIcedTea"};
  CommandButton btnHotTea{*this, "btnHotTea"};
  CommandButton btnIcedCoffee{*this, "btnIcedCoffee"};
  Label lblPort{*this, "lblPort"};
  ProgressBar ProgressBar1{*this, "ProgressBar1"};
  MSComm MSCommTest{*this, "MSCommTest"};
  Timer Timer1{*this, "Timer1"};

  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

 private:
  void btnCoffeeThreeBatch_Click();
  void btnCoffeeTwoBatch_Click();
  void btnIcedTea_Click();
  void btnHotTea_Click();
  void btnIcedCoffee_Click();
  void Timer1_Timer();

  // The ways a port check can come out.
  enum class Check { NextTick, Found, ModemFound, Unknown };
  void openCheck();
  Check checkPort();
  void afterUnknownReply();
  void errorPath();
  void endNoPorts();
  void closePortIfOpen();
};

FrmSwitchboard& frmSwitchboard();

}  // namespace qv
