#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One label sent to the printer for a weighing.
struct SaidaEtiqueta
{
    QString nome;         // which label ("etiqueta de destino", "etiqueta da linha")
    QString codigoBarras; // empty when the label has none
};

// Labels that left for weighings that were then undone, for the operator to take off and the
// weighing log to keep: those of one weighing, or of every box of a hook rack walked in one
// transaction that was rolled back whole.
class EtiquetasARetirar
{
public:
    // A weighing without labels sent adds nothing.
    void registrar(double idPesagem, double numero, const QList<SaidaEtiqueta> &saidas);
    bool vazia() const { return m_pesagens.isEmpty(); }
    void limpar() { m_pesagens.clear(); }
    // What the operator must remove, each label with its weighing's number.
    QString texto() const;
    // One line of the weighing log per weighing.
    QStringList descricoesLog() const;

private:
    struct Pesagem
    {
        double idPesagem = 0;
        double numero = 0;
        QList<SaidaEtiqueta> saidas;
    };
    QList<Pesagem> m_pesagens;
};
