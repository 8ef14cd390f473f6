/*
 * Holds what the station is weighing and tells listeners only of real changes. Box edits made
 * through the setters end in mudarCaixa, which emits caixaMudou, while the flags emit estadoMudou.
 * The new-weighing flag lives in m_aquisicao's state, so a scale message can change it as well as
 * a setter.
 */
#include "station/sessaopesagem.h"

namespace estacao {

SessaoPesagem::SessaoPesagem(QObject *parent) : QObject(parent) {}

void SessaoPesagem::mudarCaixa(const CaixaEmPesagem &nova)
{
    // Stopping here on an equal box means reading the same label twice repaints nothing.
    if (nova == m_caixa)
        return;
    m_caixa = nova;
    emit caixaMudou();
}

void SessaoPesagem::definirCaixa(const CaixaEmPesagem &caixa)
{
    mudarCaixa(caixa);
}

void SessaoPesagem::definirCarcaca(double idRegistroAbate, double idCarcacaPesagem)
{
    // Both keys change on one copy, so listeners get a single signal and never see one new key
    // beside an old one.
    CaixaEmPesagem c = m_caixa;
    c.idRegistroAbate = idRegistroAbate;
    c.idCarcacaPesagem = idCarcacaPesagem;
    mudarCaixa(c);
}

void SessaoPesagem::esquecerCaixa()
{
    mudarCaixa(CaixaEmPesagem{});
}

IdentidadeGravada SessaoPesagem::identidadeParaGravar(bool comEtiqueta) const
{
    IdentidadeGravada g;
    g.banda = m_caixa.banda;
    g.tipoPeca = m_caixa.tipoPeca;
    if (!comEtiqueta)
        return g;
    g.idLoteEntrada = m_caixa.idLoteEntrada;
    g.idRegistroAbate = m_caixa.idRegistroAbate;
    g.idCarcacaPesagem = m_caixa.idCarcacaPesagem;
    g.idEnderecoAlmoxarifado = m_caixa.idEnderecoAlmoxarifado;
    return g;
}

void SessaoPesagem::definirPesando(bool pesando)
{
    if (pesando == m_pesando)
        return;
    m_pesando = pesando;
    emit estadoMudou();
}

void SessaoPesagem::definirNovaPesagem(bool nova)
{
    if (nova == novaPesagem())
        return;
    m_aquisicao.estado().novaPesagem = nova;
    emit estadoMudou();
}

ResultadoPesagem SessaoPesagem::lerBalanca(QStringView mensagem, const ContextoPesagem &contexto, bool resposta)
{
    // The acquisition may flip the flag while it reads, past definirNovaPesagem, so it is compared
    // before and after.
    const bool novaAntes = novaPesagem();
    const ResultadoPesagem r =
        resposta ? m_aquisicao.lerResposta(mensagem, contexto) : m_aquisicao.ler(mensagem, contexto);
    if (novaPesagem() != novaAntes)
        emit estadoMudou();
    return r;
}

void SessaoPesagem::definirPesagemAberta(bool aberta)
{
    if (aberta == m_aberta)
        return;
    m_aberta = aberta;
    emit estadoMudou();
}

} // namespace estacao
