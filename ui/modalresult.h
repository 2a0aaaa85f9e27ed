// The modal results with which the programs' dialogs close; callers act only on the result they expect.
#pragma once

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
