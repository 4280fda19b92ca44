#pragma once
// The units the windows' layouts are given in: twips (15 to a pixel) and
// 0x00BBGGRR colour values, with 0x8000000n for the system colours.
#include <QColor>
#include <QRect>

constexpr int TwipsPorPixel = 15;

constexpr int Twips(int twips)
{
    return twips / TwipsPorPixel;
}

inline QRect RectTwips(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// The system colours the windows use.
constexpr quint32 ColorFondoVentana = 0x80000005; // window background
constexpr quint32 ColorTextoVentana = 0x80000008; // window text

// 0x00BBGGRR to a colour; a system colour (0x8000000n) maps to the
// application palette's nearest role.
QColor ColorBBGGRR(quint32 bbggrr);
