// OkCancelRow: the right-aligned "OK" and "Cancel" buttons the format dialogs end with.
#pragma once

class QDialog;
class QHBoxLayout;

// "OK" (the default button) closes the dialog with mrOk, "Cancel" with mrCancel.
QHBoxLayout *OkCancelRow(QDialog &dialog);
