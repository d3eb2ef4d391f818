/*
 * Shows text in a modal dialog built in memory, with no resource template. ShowInformationBox
 * prepares a Box on its stack and passes its address to the dialog; WM_INITDIALOG hands it to
 * Layout, which creates the controls, measures the text and sizes everything around it. The call
 * returns only after the dialog has closed, so the Box and its font outlive every use.
 */
#include "platform/win32/InformationBox.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

// Must differ from IDOK and IDCANCEL, since BoxProcedure closes the box on any WM_COMMAND carrying
// one of those ids.
constexpr int TextId = 100;
constexpr int Margin = 10;

struct Box {
    std::wstring text; // with CR LF line ends, as the edit control wants them
    const wchar_t* caption;
    HFONT font;
};

// The pixel size of the text in the font, and the height of one line.
SIZE Measure(HDC dc, const std::wstring& text, int* lineHeight)
{
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    *lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    SIZE size = {0, 0};
    // The <= counts the piece after the last line break even when it is empty, so empty text
    // measures one line high. For "a\r\nb" start goes 0, 3, 5 and two lines are counted.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        // The CR before a line break is left out of the width, as it is not a visible column.
        std::size_t length = end > start && text[end - 1] == L'\r' ? end - 1 - start : end - start;
        SIZE line = {0, 0};
        GetTextExtentPoint32W(dc, text.c_str() + start, int(length), &line);
        size.cx = line.cx > size.cx ? line.cx : size.cx;
        size.cy += *lineHeight;
        start = end + 1;
    }
    return size;
}

void Layout(HWND dialog, Box* box)
{
    // Both controls start at zero size, because their places are known only after the text is
    // measured.
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", box->text.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                    ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                0, 0, 0, 0, dialog, HMENU(INT_PTR(TextId)), nullptr, nullptr);
    HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                              dialog, HMENU(INT_PTR(IDOK)), nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, WPARAM(box->font), FALSE);
    SendMessageW(ok, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    HDC dc = GetDC(dialog);
    // The DC must have the edit control's own font selected, or the measured size would not match
    // what is shown. The old font goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, box->font);
    int lineHeight = 0;
    SIZE text = Measure(dc, box->text, &lineHeight);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    // The edit control's frame, scroll bars and inner margins around the text.
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + 8;
    const int buttonWidth = 88, buttonHeight = 26;
    // Room for both scroll bars is reserved even when the text fits.
    int width = text.cx + scroll + frame, height = text.cy + scroll + frame;

    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Three margins in height: above the edit control, between it and the button, and below the
    // button.
    RECT outer = {0, 0, width + 2 * Margin, height + 3 * Margin + buttonHeight};
    AdjustWindowRectEx(&outer, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    const int room = 2 * Margin;
    int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    // The client width shrinks by the same amount as the window. With a work area 1024 wide the
    // limit is 1004, so an outer width of 1200 takes 196 off the edit control.
    if (outerWidth > work.right - work.left - room) {
        width -= outerWidth - (work.right - work.left - room);
        outerWidth = work.right - work.left - room;
    }
    if (outerHeight > work.bottom - work.top - room) {
        // Whole lines only, so the last one shown is not cut.
        int over = outerHeight - (work.bottom - work.top - room);
        // Rounds up, so the window ends at or under the limit: 25 pixels over with 16-pixel lines
        // removes 2 lines, 32 pixels.
        int lines = (over + lineHeight - 1) / lineHeight;
        height -= lines * lineHeight;
        outerHeight -= lines * lineHeight;
    }
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - outerWidth) / 2,
                 work.top + (work.bottom - work.top - outerHeight) / 2, outerWidth, outerHeight, SWP_NOZORDER);
    MoveWindow(edit, Margin, Margin, width, height, FALSE);
    // The button's right edge lines up with the edit control's.
    MoveWindow(ok, Margin + width - buttonWidth, 2 * Margin + height, buttonWidth, buttonHeight, FALSE);
    SetFocus(ok);
}

INT_PTR CALLBACK BoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        Box* box = reinterpret_cast<Box*>(lParam);
        SetWindowTextW(dialog, box->caption);
        Layout(dialog, box);
        return FALSE; // the focus is set
    }
    case WM_CTLCOLORSTATIC: // a read-only edit control draws as a static one
        // A system colour brush belongs to the system and must not be deleted. It gives the text
        // the usual window background instead of the dialog's grey.
        return INT_PTR(GetSysColorBrush(COLOR_WINDOW));
    case WM_COMMAND:
        // Esc and the title bar's close button arrive as IDCANCEL, although no control has that
        // id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

void ShowInformationBox(const char16_t* text, const char16_t* caption)
{
    Box box;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == u'\n')
            box.text += L'\r';
        box.text += wchar_t(*c);
    }
    box.caption = W(caption);
    HDC screen = GetDC(nullptr);
    // 10 points in pixels: at 96 dots per inch, 960 / 72 rounds to 13. The minus sign asks for
    // character height without internal leading.
    const int height = -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    box.font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");

    // A template without controls: they are made and placed at WM_INITDIALOG.
    struct alignas(4) {
        // The system expects a DWORD-aligned template followed by menu, class and title. The three
        // zero words mean no menu, the standard dialog class and an empty title.
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } blank = {};
    blank.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &blank.dialog, nullptr, BoxProcedure, LPARAM(&box));
    DeleteObject(box.font);
}

} // namespace platform
