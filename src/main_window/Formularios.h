#pragma once
// Each window exists at most once and is reached by its name; the first use
// creates (loads) it without showing it.
class Portada;
class Aumento;

Portada *portada();
Aumento *aumento();

// Unloads every window (the tests start each case with fresh ones).
void DescargarFormularios();
