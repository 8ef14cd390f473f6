#pragma once

#include "devices/rotinabalanca.h"

#include <QString>
#include <QStringView>
#include <QVariant>

struct TParametrizacaoPeriferico;

// What the station knows about the box when a scale message arrives.
struct ContextoPesagem
{
    bool pesando = false;         // a weighing is open
    double taraInformada = 0;     // the total tare shown to the operator, as a positive number
    double taraTotal = 0;         // trolley + hook rack + containers + rocker
    double taraSemRecipiente = 0; // the same without the containers
    double pesoMinimo = 0;        // the product's minimum scale weight
    double ultimoPesoGravado = 0; // net weight of the last recorded weighing
    bool ofertaPermitida = true;  // the generic reading may offer (stock-control version 2 may forbid it)
};

// State of the steady-weight detection that lives on the station between messages.
struct EstadoPesagem
{
    bool novaPesagem = false;        // a new box is awaited
    bool validarNovaPesagem = false; // after a label read: the next steady weight must differ from the last one
    double pesoGravar = 0;
    int contador = 0;
    double nPeso1 = 0;
    double nPeso2 = 0;
    double nPeso3 = 0;

    // Forget the last steady weights of the fixed reading. Only weights above zero are kept in
    // the pair, so zero is a state no weight can match: after a reset a single steady message
    // never makes a pair, whatever its weight.
    void reiniciarPar()
    {
        contador = 0;
        esquecerPesos();
    }
    // The weights only: the count of messages goes on.
    void esquecerPesos()
    {
        nPeso1 = 0;
        nPeso2 = 0;
        nPeso3 = 0;
    }
};

enum class CorPeso { Verde, Amarelo, Vermelho };

// What one message asks of the screen.
struct ResultadoPesagem
{
    bool mostrar = false; // show gross and net in the colour
    double bruto = 0;
    double liquido = 0;
    CorPeso cor = CorPeso::Verde;
    bool oferecer = false;       // put pesoGravar into the weight field (and confirm in automatic weighing)
    bool confirmaManual = false; // the confirm button goes back to "manual or request"
    // The message carried no weight (a motion or overload code, a sign, a blank field): what the
    // scale sent, shown instead of a weight. Such a message is never offered.
    QString semPeso;
    bool pesoDaMensagem = false; // pesoGravar was taken from this message's own steady weight
};

// Turns scale messages into displayed weights and decides when a box's weight is steady and new.
// No widgets: the station passes what it shows; the state between messages is kept here (or, for
// tests and benchmarks, passed in).
class AquisicaoPeso
{
public:
    // Routine "G" reads with the generic parser (configured by the scale item); any other routine
    // with the fixed reading of the terminal's model.
    void configurar(TBalanca *balanca, const ParametrosLeituraFixa &fixos, bool generico);
    bool generico() const { return m_generico; }
    const ParametrosLeituraFixa &parametrosFixos() const { return m_fixos; }

    ResultadoPesagem ler(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const;

    ResultadoPesagem leituraGenerica(QStringView mensagem, const ContextoPesagem &contexto,
                                     EstadoPesagem &estado) const;
    ResultadoPesagem leituraFixa(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const;

    // The scale's answer to a weight request: the answer is the box's one reading, so it is
    // offered (to be recorded once) when it carries a steady weight of its own with a positive
    // net, without waiting for a pair; any other answer offers nothing and leaves no weight to
    // record.
    ResultadoPesagem lerResposta(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const;

    // The station's reading: the steady-weight state stays here between messages.
    ResultadoPesagem ler(QStringView mensagem, const ContextoPesagem &contexto)
    {
        return ler(mensagem, contexto, m_estado);
    }
    ResultadoPesagem lerResposta(QStringView mensagem, const ContextoPesagem &contexto)
    {
        return lerResposta(mensagem, contexto, m_estado);
    }
    EstadoPesagem &estado() { return m_estado; }
    const EstadoPesagem &estado() const { return m_estado; }

private:
    EstadoPesagem m_estado;
    bool m_generico = true;
    TBalanca *m_balanca = nullptr;
    ParametrosLeituraFixa m_fixos;
};
