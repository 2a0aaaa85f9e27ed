// MakerWebAddress: the maker's web site, which the reader's About box and cover splash link to.
#pragma once

#include <QString>

// Chosen when the reader is built (the CMake setting QB_MAKER_WEB_ADDRESS); empty when none was chosen, and then
// nothing in the reader links to a web site of the maker.
QString MakerWebAddress();
