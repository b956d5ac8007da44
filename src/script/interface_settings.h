#pragma once
// The interface settings object (clsInterface): defaults every window takes before it reads the
// appearance settings block, and the question-drawing values of the main window that the
// "test.q." statements set. 0 or empty means "use the default" for the drawing values.

#include <QString>
#include <cstdint>

namespace velmora::script {

struct InterfaceSettings {
    QString Font = "Tahoma";
    int TextSize = 8;
    std::uint32_t TextColor; // system colour of button text, set by the constructor
    std::uint32_t BackColor; // system colour of button faces
    QString Style = "3D";
    QString Titlebar_Font = "Arial";
    std::uint32_t Titlebar_TextColor;
    std::uint32_t Titlebar_BackColor;

    QString Question_Font;
    int Question_PointSize = 0;
    bool Question_Bold = false;
    std::uint32_t Question_Color = 0;
    bool Question_Color_Was_Set = false;
    int Question_LeftMargin = 0;
    int Question_RightMargin = 0;
    int Question_TopMargin = 0;
    QString Question_Prefix;

    QString Answer_Font;
    int Answer_PointSize = 0;
    bool Answer_Bold = false;
    std::uint32_t Answer_Color = 0;
    bool Answer_Color_Was_Set = false;
    int Answer_LeftMargin = 0;
    int Answer_RightMargin = 0;

    InterfaceSettings();
};

// The one object of the running client.
InterfaceSettings& interfaceSettings();

} // namespace velmora::script
