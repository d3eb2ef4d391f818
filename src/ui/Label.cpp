#include "ui/Label.h"

#include "app/Application.h"
#include "ui/UserInterface.h"

bool Label::Draw()
{
    if (!IsVisible())
        return true;
    if (UserInterface* ui = Application::Instance()->userInterface)
        ui->DrawTextTopLeft(GetScreenRect(), text.Text(), false, IsEnabled());
    return Widget::Draw();
}
