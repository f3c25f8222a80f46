#pragma once
// The program's icon on a dialog of its own, as its big and small icon.
class CWnd;

void SetProgramIcon(CWnd& dialog);
