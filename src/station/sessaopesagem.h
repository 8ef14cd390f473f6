#pragma once

#include "station/aquisicaopeso.h"

#include <QObject>
#include <QString>

// What the station is weighing, without any widget: the box a label read named and whether a
// weighing is open. The station screen owns one, forwards the operator's input to it and
// repaints from its signals; its rules are tested without a screen.
namespace estacao {

// The box being weighed, as one value: what the last accepted (or partly read) label named.
// Keys are 0 when the label named none.
struct CaixaEmPesagem
{
    bool rastreada = false; // a traceability label was accepted for this weighing
    double idLoteEntrada = 0;
    double idCarcacaPesagem = 0;
    double idRegistroAbate = 0;
    double idEnderecoAlmoxarifado = 0;
    double banda = 0; // the carcass side, 0 when the label names none
    int tipoPeca = 0;

    bool operator==(const CaixaEmPesagem &) const = default;
};

// The box's keys a weighing row takes. A weighing that reads no label carries none of them: its
// lot would be consumed, its carcass checked, by a weighing of something else.
struct IdentidadeGravada
{
    double idLoteEntrada = 0;
    double idRegistroAbate = 0;
    double idCarcacaPesagem = 0;
    double idEnderecoAlmoxarifado = 0;
    double banda = 0;
    int tipoPeca = 0;
};

class SessaoPesagem : public QObject
{
    Q_OBJECT
public:
    explicit SessaoPesagem(QObject *parent = nullptr);

    // The box being weighed.
    const CaixaEmPesagem &caixa() const { return m_caixa; }
    // A read fills the box as it goes (its lot first, then its carcass and side).
    void definirCaixa(const CaixaEmPesagem &caixa);
    void definirLote(double idLoteEntrada) { alterar(&CaixaEmPesagem::idLoteEntrada, idLoteEntrada); }
    void definirRegistroAbate(double id) { alterar(&CaixaEmPesagem::idRegistroAbate, id); }
    void definirCarcacaPesagem(double id) { alterar(&CaixaEmPesagem::idCarcacaPesagem, id); }
    void definirCarcaca(double idRegistroAbate, double idCarcacaPesagem);
    void definirEndereco(double id) { alterar(&CaixaEmPesagem::idEnderecoAlmoxarifado, id); }
    void definirBanda(double banda) { alterar(&CaixaEmPesagem::banda, banda); }
    void definirTipoPeca(int tipoPeca) { alterar(&CaixaEmPesagem::tipoPeca, tipoPeca); }
    void marcarRastreada(bool rastreada) { alterar(&CaixaEmPesagem::rastreada, rastreada); }
    // The one place the box goes: its weighing was recorded, refused or abandoned, or a new
    // read starts. The side and piece type a read set go with it.
    void esquecerCaixa();

    // What a weighing row takes of the box: everything when the weighing reads labels (or the
    // label field still shows the label), nothing but the side and piece type otherwise.
    IdentidadeGravada identidadeParaGravar(bool comEtiqueta) const;

    // The weighing state: a weight is awaited (the scale's weights may be taken), and the
    // next steady weight starts a new weighing.
    bool pesando() const { return m_pesando; }
    void definirPesando(bool pesando);
    bool novaPesagem() const { return m_aquisicao.estado().novaPesagem; }
    void definirNovaPesagem(bool nova);
    // After a label read the next steady weight must differ from the last one recorded.
    void exigirPesoNovo() { m_aquisicao.estado().validarNovaPesagem = true; }
    // The net weight the next confirmation records.
    double pesoGravar() const { return m_aquisicao.estado().pesoGravar; }
    void definirPesoGravar(double peso) { m_aquisicao.estado().pesoGravar = peso; }

    // The scale's messages become weights here: `resposta` when the message answers a request.
    AquisicaoPeso &aquisicao() { return m_aquisicao; }
    ResultadoPesagem lerBalanca(QStringView mensagem, const ContextoPesagem &contexto, bool resposta);
    // Forgets the last steady weights: the next weight needs its own pair of steady messages.
    void reiniciarParPesos() { m_aquisicao.estado().reiniciarPar(); }
    // The operator opened the weighing (F1): the key then closes it.
    bool pesagemAberta() const { return m_aberta; }
    void definirPesagemAberta(bool aberta);

signals:
    void caixaMudou();
    void estadoMudou();

private:
    void mudarCaixa(const CaixaEmPesagem &nova);
    template <typename T> void alterar(T CaixaEmPesagem::*campo, T valor)
    {
        CaixaEmPesagem c = m_caixa;
        c.*campo = valor;
        mudarCaixa(c);
    }
    CaixaEmPesagem m_caixa;
    AquisicaoPeso m_aquisicao;
    bool m_pesando = false;
    bool m_aberta = false;
};

} // namespace estacao
