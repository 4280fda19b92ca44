#pragma once
// OrdenarBurbuja: the bubble sort the exit and the deletions rank names with.
#include <QString>
#include <QStringList>

#include <vector>

// Sorts a[Primero..Ultimo] (both inclusive) in place, ascending by character
// code, case-sensitive; a text that begins a longer one is the smaller, the
// empty text is the smallest. Equal texts keep their order. Passes repeat
// until one swaps nothing. Nothing changes when Ultimo <= Primero; indexes
// outside the container are left out. Callers upper-case the names first
// (Mayusculas), so the result ranks like the sorted lists.
void OrdenarBurbuja(QStringList &a, int Primero, int Ultimo);
void OrdenarBurbuja(std::vector<QString> &a, int Primero, int Ultimo);
