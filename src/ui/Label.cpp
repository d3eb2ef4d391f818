#include "ui/Label.h"

#include "ui/UserInterface.h"

bool Label::Draw()
{
    if (!IsVisible())
        return true;
    if (UserInterface* ui = Root())
        ui->DrawTextTopLeft(GetScreenRect(), text.Text(), false, IsEnabled());
    return Widget::Draw();
}
