#pragma once
// Colours as the settings files hold them: the GUI toolkit's colour names
// ("clWhite", "clBtnFace", ...), "$" and eight hexadecimal digits 00BBGGRR,
// or a decimal number. Values with 0xFF in the top byte are system colours
// (the low byte is the system colour index); clNone and clDefault are special
// values the views resolve themselves.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace quillery {

// A colour in the toolkit's 32-bit form: 0x00BBGGRR for a plain colour.
using VclColor = std::uint32_t;

constexpr VclColor kVclSystemColorBase = 0xFF000000u;
constexpr VclColor kClNone = 0x1FFFFFFFu;
constexpr VclColor kClDefault = 0x20000000u;

constexpr bool isVclSystemColor(VclColor c) { return (c & 0xFF000000u) == kVclSystemColorBase; }

// The value of a colour name (compared without regard to case), "$"
// hexadecimal or a decimal number; nothing for any other text.
std::optional<VclColor> vclColorFromText(QStringView text);

// The toolkit's name when the value has one, else "$" and eight upper-case
// hexadecimal digits.
QString vclColorToText(VclColor color);

// The value of a colour name alone; nothing when the name is unknown.
std::optional<VclColor> vclColorFromName(QStringView name);

}  // namespace quillery
