#pragma once
// Configuration step 2: one emulator's settings, opened by step 1.
void AbrirConfiguracion2();
