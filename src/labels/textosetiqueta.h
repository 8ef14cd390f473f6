#pragma once

#include <QtGlobal>

// Texts of the label job for the operator, kept here so that the screens' translation scan reads
// them (the job itself has no screen).
namespace textosetiqueta {

inline constexpr const char *kContexto = "TGeraEtiquetaTesteira";
// The job could not open its connection (%1: the server's reason).
inline constexpr const char *kSemConexao = QT_TRANSLATE_NOOP(
    "TGeraEtiquetaTesteira", "Etiqueta não impressa: não foi possível conectar ao banco de dados (%1).");

} // namespace textosetiqueta
