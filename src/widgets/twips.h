// Placing widgets by the twips of their design: 15 twips to a pixel.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <cmath>
#include <string>

namespace widgets {

inline constexpr double twipsPerPixel = 15.0;

// Rounds to the nearest pixel: 11880 twips is 792 px and 255 twips is 17 px, while 7 twips gives 0
// and 8 twips gives 1.
inline int px(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
// This is the exact inverse only for whole pixels: px(twips(n)) is n, but twips(px(100)) is 7 × 15
// = 105, not 100.
inline double twips(int pixels) { return pixels * twipsPerPixel; }

// Each value is rounded by itself, so an edge can shift by a pixel: left 7 and width 7 give 0 + 0
// px, while px(14) is 1.
inline void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}
inline void setLeft(QWidget* w, double left) { w->move(px(left), w->y()); }
inline void setTop(QWidget* w, double top) { w->move(w->x(), px(top)); }
// A negative width rounds to a negative pixel count, and it is clamped to 0 before resize.
inline void setWidthTwips(QWidget* w, double width) { w->resize(std::max(0, px(width)), w->height()); }
inline void setHeightTwips(QWidget* w, double height) { w->resize(w->width(), std::max(0, px(height))); }

// These read back the rounded position, so leftTwips after setLeft(w, 100) is 105.
inline double leftTwips(const QWidget* w) { return twips(w->x()); }
inline double topTwips(const QWidget* w) { return twips(w->y()); }
inline double widthTwips(const QWidget* w) { return twips(w->width()); }
inline double heightTwips(const QWidget* w) { return twips(w->height()); }

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& text) { return text.toStdString(); }

// A caption label without a name of its own.
inline QLabel* caption(QWidget* parent, const QString& text, double left, double top, double width,
                       double height = 255)
{
    auto* label = new QLabel(text, parent);
    place(label, left, top, width, height);
    return label;
}

}  // namespace widgets
