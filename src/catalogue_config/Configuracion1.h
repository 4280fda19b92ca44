#pragma once
// Configuration step 1, opened by the main window's configuration button.
void AbrirConfiguracion();
