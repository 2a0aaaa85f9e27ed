// The shared style sheet's built-in styles, used until the user's styles file is read.
#pragma once

#include "platform/richtext/rvstyle.h"

// Text styles "Normal text", "Heading", "Subheading" and "Keywords" (all Verdana 8); paragraph styles
// "Normal Left", "Centered" and "Centered Outline".
RVStyle BuiltInTextStyles();
