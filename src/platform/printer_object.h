#pragma once

#include <cstdint>

namespace kt {

// A printer object whose settings the print and page-setup dialogs update. Any setter may
// throw when the printer refuses the value; the dialogs ignore that.
class PrinterObject {
 public:
  virtual ~PrinterObject() = default;
  virtual void SetCopies(std::int32_t copies) = 0;
  virtual void SetOrientation(std::int32_t orientation) = 0;
  virtual void SetPaperSize(std::int32_t paper_size) = 0;
  virtual void SetPrintQuality(std::int32_t print_quality) = 0;
};

}  // namespace kt
