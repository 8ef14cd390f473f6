-- Demo plant: raw material that came back from the deboning room. Two hindquarter boxes of
-- yesterday's slaughter were weighed by their labels into order 6 (table 5, "DESOSSA TRASEIRO -
-- TURNO B", product 1002) this morning on the line's second terminal:
--   00010560 (lot 560, 25.500 kg): 4.250 kg of it came back to stock as box 00019990 (lot 561);
--   00010562 (lot 562, 29.000 kg): nothing returned yet, the box to try the return screen on.
-- Products of the materials with a box layout print the label of a returned box.
UPDATE vordo_ven.produto SET imprimir_etiqueta_producao = 1 WHERE codigo_material BETWEEN 1001 AND 1006;

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade, data_abate,
        id_parametro_lote, cancelado, data_cancelamento, usuario_cancelamento)
VALUES (560, 2, '00010560', current_date - 1, 25.500, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, current_date, 'OPERADOR'),
       (562, 2, '00010562', current_date - 1, 29.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, current_date, 'OPERADOR');

INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_parametro_lote, id_endereco_almoxarifado, id_lote_entrada, etiqueta_rastreabilidade,
        tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto)
VALUES (6, 2, 1, 25.500, least(current_date + time '06:40', localtimestamp(0)), 'OPERADOR', 'L', 'DESOSSA02',
        1, 1, 560, '00010560', 0, 0, 0, 0),
       (6, 2, 2, 29.000, least(current_date + time '06:42', localtimestamp(0)), 'OPERADOR', 'L', 'DESOSSA02',
        1, 1, 562, '00010562', 0, 0, 0, 0);

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        tipo_movimento, especie_movimento, tara_total, reimpressao, producao, reprocessamento, tara_embalagem,
        tara_caixa, codigo_almoxarifado, id_endereco_almoxarifado, quarteio, desossa, origem, data_etiqueta,
        data_validade, nome_terminal, id_tabela_pcp, usuario_criacao)
VALUES (561, 2, '00019990', current_date - 1, 4.250, 1, 1, 101, 'RDE', 0, 0, 1, 0, 0, 0, 10, 1, 1, 1, 'P',
        least(current_date + time '07:05', localtimestamp(0)), current_date + 7, 'DESOSSA01', 5, 'OPERADOR');

INSERT INTO vordo_pec.entrada_desossa_retorno
       (id_ordem_producao, id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno, id_lote_entrada_retorno)
VALUES (6, 560, 4.250, 1, 561);
