#pragma once
// Opened by a picture button of the main window.
void AbrirAcercaDe();
