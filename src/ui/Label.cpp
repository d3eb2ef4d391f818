/*
 * Draws the label's text while it is visible, then hands over to Widget::Draw.
 */
#include "ui/Label.h"

#include "ui/Toolkit.h"

bool Label::Draw()
{
    if (!IsVisible())
        return true;
    if (Toolkit* ui = GetToolkit())
        ui->DrawTextTopLeft(GetScreenRect(), text.Text(), false, IsEnabled());
    return Widget::Draw();
}
