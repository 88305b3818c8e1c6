#pragma once
// A window class. Each class has one shared instance, created hidden with its
// controls in their design state on first access (see qv::form<F>()).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace qv {

// Why a window is closing, as Form_QueryUnload sees it.
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

// Colours and font (Styled): a window's font parts are its controls' defaults.
class Form : public Styled {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  void setCaption(std::string_view v);
  // Outer size and position of the window, in pixels.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void setLeft(int v);
  void setTop(int v);
  void Move(int left, int top, int width, int height);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string v);
  bool Visible() const { return visible_; }
  void setVisible(bool v);  // true shows, false hides
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool v) { keyPreview_ = v; }

  void Show();
  void Hide();
  // Returns false when Form_QueryUnload or Form_Unload cancelled.
  bool Unload();
  void PrintForm();
  void Cls();
  // Repaints the window at once.
  void Refresh() { changed(); }

  // Controls in stacking order, bottom first.
  const std::vector<Control*>& controls() const { return controls_; }
  Control* control(std::string_view name) const;
  Control* ActiveControl() const { return activeControl_; }
  // Every control in the order it is painted, bottom first: per container its
  // windowless controls, then its windowed ones, each followed by what it contains.
  std::vector<Control*> paintOrder() const;

  // A control made at run time from a table, owned by the window.
  template <class T>
  T& make(std::string controlName) {
    auto owned = std::make_unique<T>(*this, std::move(controlName));
    T& ref = *owned;
    owned_.push_back(std::move(owned));
    return ref;
  }

  bool designing() const { return designing_; }
  bool unloaded() const { return unloaded_; }

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  virtual void Form_Terminate() {}
  virtual void Form_KeyPress(int& /*keyAscii*/) {}
  // Only when the window itself holds the focus: a window none of whose controls
  // can take it.
  virtual void Form_GotFocus() {}
  virtual void Form_LostFocus() {}

 protected:
  void changed();
  void styleChanged() override { changed(); }

 private:
  friend class Control;
  friend class Runtime;
  void addControl(Control* c);
  void removeControl(Control* c);

  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 640, height_ = 480;
  std::string tag_;
  bool visible_ = false;
  bool keyPreview_ = false;
  bool designing_ = true;
  bool unloaded_ = false;
  bool unloading_ = false;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<Control>> owned_;
  Control* activeControl_ = nullptr;
};

}  // namespace qv
