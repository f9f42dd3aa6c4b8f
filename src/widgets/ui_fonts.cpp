/*
 * Registers replacement families for three face names in QFont's substitution table, then builds
 * the window font and the fixed font, both sized in pixels rather than points. Each builder
 * registers the substitutes again before it names a face.
 */
#include "widgets/ui_fonts.h"

#include <QStringList>

namespace widgets {

void installFontSubstitutes()
{
    QFont::insertSubstitutions("ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "monospace"});
    QFont::insertSubstitutions("ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP", "serif"});
    QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP", "sans-serif"});
}

QFont windowFont()
{
    installFontSubstitutes();
    QFont font("ＭＳ Ｐゴシック");
    font.setPixelSize(windowFontPixels);
    return font;
}

QFont fixedFont()
{
    installFontSubstitutes();
    QFont font(fixedFontFace);
    font.setPixelSize(windowFontPixels);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace widgets
