#pragma once
// The main window as the other windows see it: the owner of their dialogs,
// the window their notices are centred over, and what they may ask of it.
// The main window derives from it; the one made last is the one found.
#include "core/Catalogo.h"

#include <QWidget>

#include <optional>

class VentanaPrincipal : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaPrincipal(QWidget *parent = nullptr, Qt::WindowFlags banderas = {});
    ~VentanaPrincipal() override;

    // The system and emulator its lists select; none when no emulator is
    // selected.
    virtual std::optional<ParSisEmu> ParElegido() const = 0;
};

// The main window, when one exists.
VentanaPrincipal *ventanaPrincipal();
