#pragma once

#include <QString>

#include <optional>

// Automatic weighing after a refusal: the refused box is not confirmed by itself again while it
// stays on the scale (the operator may still press F5 once it is corrected). The next box is,
// once the scale has been emptied and a new steady weight comes.
class EsperaNovaCaixa
{
public:
    // A confirmation started by a steady weight was refused.
    void recusada() { m_aguardaSaida = true; }
    // One weight read while weighing: an emptied scale (net at most 1 kg or at most the
    // product's minimum) lets the next box through.
    void leitura(double liquido, double pesoMinimo);
    bool confirmaSozinha() const { return !m_aguardaSaida; }

private:
    bool m_aguardaSaida = false;
};

// A typed weight is written once: a second F5, a key bounce or a held key does not write it
// again. It is written again only after the weight field changed or was typed again.
class PesoDigitadoUnico
{
public:
    void digitado() { m_gravado.reset(); }
    void gravado(const QString &texto) { m_gravado = texto.trimmed(); }
    bool jaGravado(const QString &texto) const { return m_gravado && *m_gravado == texto.trimmed(); }

private:
    std::optional<QString> m_gravado;
};
