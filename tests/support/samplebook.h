// A published sample book for the reader's tests and screenshots, written from the layouts without the program.
#pragma once

#include "support/datafilefixtures.h"

#include <QByteArray>
#include <QImage>

namespace SampleBook {

// Item ids of the sample book.
constexpr uint32_t NotebookId = 1;
constexpr uint32_t WelcomeNoteId = 2;
constexpr uint32_t LockedNoteId = 3;
constexpr uint32_t HarbourImageId = 4;
constexpr uint32_t SketchPaintingId = 5;
constexpr uint32_t OldScanImageId = 6;
constexpr uint32_t PlanDrawingId = 7;

// The eBook settings record: offsets of its fields.
constexpr int TitleOffset = 12;
constexpr int SplashModeOffset = 432;
constexpr int ClickActionOffset = 440;
constexpr int WebAddressOffset = 444;
constexpr int EmailAddressOffset = 700;
constexpr int FirstSwitchOffset = 956; // eight int32 switches from ShowMainToolbar to AllowFontResizing
constexpr int FadeInOffset = 1024;

void setInt32(QByteArray &record, int offset, uint32_t value);
void setShortString(QByteArray &record, int offset, const QByteArray &text);
// A settings record with the title, every switch on, a web and an e-mail address and click action 1.
QByteArray settings(const QByteArray &title);

// The welcome note: a heading and a plain style, a 2 x 2 table, a 64 x 48 picture and an annotation.
QByteArray welcomeNote();
// A 240 x 160 picture of sky, sea and sun.
QImage harbourPicture();
// A 120 x 90 painting: strokes on a clear background.
QImage sketchPicture();

// "Travel Journal": a notebook holding the welcome note, a note protected by the password "secret" (scrambled
// as the data file keeps it), an image, a painting, a Paint Shop Pro image that cannot be shown here and a
// drawing; the book's settings as settings("Travel Journal").
DataFileFixture::Document travelJournal(const QByteArray &scrambledPassword);

} // namespace SampleBook
