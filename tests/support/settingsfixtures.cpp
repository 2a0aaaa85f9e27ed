// Settings files spelled out byte for byte.
#include "settingsfixtures.h"

namespace SettingsFixture {

// Supplies settings texts in three forms: a window layout and a translation as INI files, and a
// settings tree as JSON. Each function returns a fixed literal and depends on nothing else, so
// line ends and odd spellings are part of the data.
QByteArray layoutIni()
{
    // Holds uneven spellings on purpose of variety: quotes and spaces around a value, a semicolon
    // inside one, hexadecimal as $10 (16) and 0x320 (800), and a key repeated in another case.
    return "; Quillbox window layout\r\n"
           "\r\n"
           "[LayoutInformation]\r\n"
           "Title = \"Wide screen\"\r\n"
           "Description=Two panels; the outline on the left\r\n"
           "\r\n"
           "[Main]\r\n"
           "Maximized=0\r\n"
           "Left=$10\r\n"
           "left=99\r\n"
           "Width=0x320\r\n"
           "; panels follow\r\n"
           "[MiscPanels]\r\n"
           "DocRuler.visible=1\r\n";
}

QByteArray cp1252LanguageIni()
{
    // The literal is split after \xDC because the escape would otherwise swallow the hex digits
    // "be" of the next word. The bytes are Ü, an en dash and the euro sign in CP-1252.
    return "; Sprachdatei\n"
           "[TMainEditor]\n"
           "Caption=\xDC"
           "bersicht \x96 \x80\n"
           "qbaSaveQbxFile.Caption=&Speichern\n";
}

QByteArray settingsJson()
{
    // Keys nest three deep below the root. The binary value is written as hex digits, here the
    // three bytes 00, FF and 10.
    return R"({
    "format": "Quillbox settings",
    "root": {
        "values": [],
        "keys": [
            {
                "name": "Software",
                "values": [],
                "keys": [
                    {
                        "name": "Quillbox Pro 4",
                        "values": [
                            {"name": "LastParams", "string": "/home/user/Notes.qbx"}
                        ],
                        "keys": [
                            {
                                "name": "Main",
                                "values": [
                                    {"name": "FThreshold", "integer": 8},
                                    {"name": "WantSplashGraphic", "integer": 0},
                                    {"name": "Language", "string": "Deutsch"},
                                    {"name": "Bar", "binary": "00ff10"}
                                ],
                                "keys": []
                            }
                        ]
                    }
                ]
            }
        ]
    }
}
)";
}

} // namespace SettingsFixture
