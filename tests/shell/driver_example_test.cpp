// The example at the top of tests/support/driver.h, kept compiling and passing.
#include <gtest/gtest.h>

#include "shell/switchboard.h"
#include "support/driver.h"

TEST(DriverExample, ProbeFindsTheWriter) {
  qv::test::Driver drv;
  drv.attachPellicor(2);
  drv.start<qv::FrmSwitchboard>();
  drv.advance(0.4);
  EXPECT_EQ(drv.text("frmSwitchboard", "lblPort"), "ZELK Quorvane Pellicor Detected on Comm 2");
  EXPECT_EQ(drv.staging().CommPortNumber, 2);
  drv.click("frmSwitchboard", "btnCoffeeThreeBatch");
  EXPECT_TRUE(drv.formVisible("frmCoffeeOnlySelector"));
  EXPECT_EQ(drv.activeForm(), "frmCoffeeOnlySelector");
}
