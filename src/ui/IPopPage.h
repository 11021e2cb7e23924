#pragma once

// A page that the shell's back button can close: onClose() closes the page and takes it out of its layer.
class IPopPage {
 public:
  virtual ~IPopPage() = default;
  virtual void onClose() = 0;
};
