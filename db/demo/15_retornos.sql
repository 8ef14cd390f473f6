-- Demo plant: raw material that came back from the deboning room. Two forequarter boxes of
-- yesterday's slaughter were weighed into order 1 by their labels this morning:
--   00010520 (lot 520, 25.500 kg): 4.250 kg of it came back to stock as box 00019990 (lot 521);
--   00010522 (lot 522, 29.000 kg): nothing returned yet, the box to try the return screen on.
-- Products of the materials with a box layout print the label of a returned box.
UPDATE vordo_ven.produto SET imprimir_etiqueta_producao = 1 WHERE codigo_material BETWEEN 1001 AND 1006;

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade, data_abate,
        id_parametro_lote, cancelado, data_cancelamento, usuario_cancelamento)
VALUES (520, 1, '00010520', current_date - 1, 25.500, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, current_date, 'OPERADOR'),
       (522, 1, '00010522', current_date - 1, 29.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, current_date, 'OPERADOR');

INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_parametro_lote, id_endereco_almoxarifado, id_lote_entrada, etiqueta_rastreabilidade,
        tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto)
SELECT 1, 1, n.numero + v.ordem, v.peso, least(current_date + v.hora, localtimestamp(0)), 'OPERADOR', 'L',
       'DESOSSA01', 1, 1, v.lote, v.caixa, 0, 0, 0, 0
  FROM (VALUES (1, 25.500, time '06:40', 520, '00010520'),
               (2, 29.000, time '06:42', 522, '00010522')) AS v (ordem, peso, hora, lote, caixa)
 CROSS JOIN (SELECT coalesce(max(numero), 0) AS numero FROM vordo_pec.pesagem_desossa
              WHERE id_ordem_producao = 1) AS n;

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        tipo_movimento, especie_movimento, tara_total, reimpressao, producao, reprocessamento, tara_embalagem,
        tara_caixa, codigo_almoxarifado, id_endereco_almoxarifado, quarteio, desossa, origem, data_etiqueta,
        data_validade, nome_terminal, id_tabela_pcp, usuario_criacao)
VALUES (521, 1, '00019990', current_date - 1, 4.250, 1, 1, 101, 'RDE', 0, 0, 1, 0, 0, 0, 10, 1, 1, 1, 'P',
        least(current_date + time '07:05', localtimestamp(0)), current_date + 7, 'DESOSSA01', 1, 'OPERADOR');

INSERT INTO vordo_pec.entrada_desossa_retorno
       (id_ordem_producao, id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno)
VALUES (1, 520, 4.250, 1, 521);
