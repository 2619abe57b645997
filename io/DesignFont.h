#pragma once

#include <QFont>

namespace ostivo {

// The windows' layouts are designed for an 8-point sans serif of Arial's metrics; with it every
// caption fits its box at 15 twips a pixel, and the picture's texts and the sheets' layouts are
// measured in it, with windows or without.
inline QFont DesignFont() {
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace ostivo
