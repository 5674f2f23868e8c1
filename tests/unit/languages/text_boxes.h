#pragma once

// The texts whose room the forms fix, and that room, for the fit tests of both programs'
// painters (Pango on Linux, GDI on Windows).

#include "toolkit/form_font.h"

namespace kt::text_fit {

// A text and the width its box gives it, in form pixels.
struct TextBox {
  const char* where;
  const char* source;
  double points;
  double width;
};

// labConf's fixed box; the sized-to-text labels within what holds them: the wake-code
// caption within its frame, the list's title (at 32) up to the add button (at 248) on its
// row, the tip within the rest screen's 800-pixel picture it is centred over, the longest time
// text in it.
inline constexpr TextBox kTextBoxes[] = {
    {"labConf", "工作状态下按ALT加+号进入设置", ui::kDefaultFontPoints, 170},
    {"labPwd", "唤醒密码", 8.25, 129},
    {"cfTitle", "自定义展示图片 (尺寸:800x400像素)", ui::kDefaultFontPoints, 216},
    {"labTips", "您已经连续工作了90分钟，休息一下吧～", 11.25, 800},
    {"labTips demonstration", "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）",
     11.25, 800},
};

}  // namespace kt::text_fit
