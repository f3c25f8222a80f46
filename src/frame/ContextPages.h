#pragma once
// The pages of each context of the context tools bar, made new in their left-to-right order.
#include <vector>

class ContextBar;
class ContextDlg;

std::vector<ContextDlg*> MakeContextPages(ContextBar* owner, int key);
