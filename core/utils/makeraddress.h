// MakerWebAddress: the maker's web site, which both programs link to.
#pragma once

#include <QString>

// Chosen when the programs are built (the CMake setting QB_MAKER_WEB_ADDRESS); empty when none was chosen, and then
// nothing in either program links to a web site of the maker: the editor's Help menu and About box and the reader's
// About box and cover splash show no address.
QString MakerWebAddress();
